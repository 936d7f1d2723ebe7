/*
 * Points file buckets at a server described by a cloud record. LoadFileServerInfo queries for that
 * record and keeps the first one found in a static shared by all file buckets; the constructor
 * copies its values into HeadPars. A bucket made before the answer arrives keeps what its base
 * constructor gave it.
 */
#include "cloud/rest/cloud_file_bucket.h"

#include "cloud/rest/cloud_object.h"
#include "framework/game_debug.h"

namespace lh {
namespace {

std::shared_ptr<CloudObject>& TheFileServer() {
  static std::shared_ptr<CloudObject> record;
  return record;
}

}  // namespace

CloudFileBucket::CloudFileBucket(std::string name, BucketScope scope) : CloudBucket(std::move(name), scope) {
  const std::shared_ptr<CloudObject>& server = TheFileServer();
  if (!server) {
    return;
  }
  // Copied values: a later Reset does not reach buckets already made.
  HeadPars = {.Token = server->Get<std::string>("Token"),
              .AppId = server->Get<std::string>("AppId"),
              .Appkey = server->Get<std::string>("AppKey"),
              .ServerType = CloudServerType::Kii,
              .Url = server->Get<std::string>("Url")};
}

void CloudFileBucket::LoadFileServerInfo() {
  if (TheFileServer()) {
    return;
  }
  auto bucket = std::make_shared<CloudBucket>("FileServerBucket", BucketScope::Application);
  // A failed or empty answer leaves the record null, so the next call queries again.
  bucket->Query(nullptr, [](std::shared_ptr<Objects> found, const CloudRequestState& state) {
    if (state.Result != WebRequestResult::Success) {
      GameDebug::LogError("Cloud", "load file server faile!");
    } else if (found->empty()) {
      GameDebug::LogError("Cloud", "you didn't config file server!");
    } else {
      TheFileServer() = found->front();
    }
  });
}

std::shared_ptr<CloudObject> CloudFileBucket::FileServer() {
  return TheFileServer();
}

void CloudFileBucket::Reset() {
  TheFileServer().reset();
}

}  // namespace lh
