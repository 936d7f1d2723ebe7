#pragma once

#include <memory>
#include <string>

#include "cloud/rest/cloud_config.h"
#include "cloud/rest/cloud_request.h"
#include "platform/core/callback.h"
#include "platform/core/json_fwd.h"

namespace lh {

/// Calls a function that runs on the backend ("clear_user", "clear_user1", "del_friend"), with a JSON object of
/// parameters, and hands back its JSON answer. Made for one call; its headers are those of the moment it was made.
class CloudServerCodeEntry {
 public:
  using ResultCallback = Callback<void(std::shared_ptr<JsonObject>, const CloudRequestState&)>;

  CloudServerCodeEntry();

  /// No body when `parameters` is null.
  void Execute(const std::string& name, const JsonObject* parameters, ResultCallback callback);

  HeadParameters HeadPars;
};

}  // namespace lh
