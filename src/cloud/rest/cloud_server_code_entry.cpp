/*
 * Sends a call to a backend function as a POST and hands the parsed reply to one callback.
 * Construction takes a snapshot of the cloud parameters; Execute builds the address, writes the
 * body if there is one, has HeadLoader add the headers, and sends. When no CloudInitializing
 * exists at the time of the call, the snapshot supplies the address too.
 */
#include "cloud/rest/cloud_server_code_entry.h"

#include "cloud/rest/head_loader.h"
#include "platform/core/json.h"

namespace lh {

CloudServerCodeEntry::CloudServerCodeEntry()
    : HeadPars(CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot() : HeadParameters()) {}

void CloudServerCodeEntry::Execute(const std::string& name, const JsonObject* parameters, ResultCallback callback) {
  // The address is the configuration's now; the headers are those of the moment the entry was made.
  const HeadParameters now = CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot() : HeadPars;
  const std::string url =
      CloudTool::FillUrl("{0}/api/apps/{1}/server-code/versions/current/{2}",
                         {now.Url, CloudTool::PathSegment(now.AppId), CloudTool::PathSegment(name)});
  std::optional<std::string> body;
  if (parameters) {
    body = WriteJson(*parameters);
  }
  CloudRequest request = RequestHelper::POST(url, std::move(body));
  HeadLoader::Instance().SetServerEndPointHead(request, HeadPars);
  RequestHelper::SendReading(std::move(request), {},
                             [callback](JsonObject* read, const HttpResponse&, CloudRequestState& state) {
                               // The reply is moved into shared ownership, so the callback may
                               // keep it; without one the callback gets null beside the state.
                               callback(read ? std::make_shared<JsonObject>(std::move(*read)) : nullptr, state);
                             });
}

}  // namespace lh
