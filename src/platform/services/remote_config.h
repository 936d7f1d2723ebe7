#pragma once

#include <filesystem>
#include <string>

#include "platform/core/json_fwd.h"
#include "platform/core/ordered_map.h"
#include "platform/services/service.h"

namespace lh {

/// Values that tune the game from outside. A fetch brings them to the device, and activating puts them to use. The
/// stand-in fetches from `RemoteFlagsFile`.
class RemoteConfig : public Service<RemoteConfig> {
 public:
  using Values = OrderedMap<std::string, std::string>;

  static std::unique_ptr<RemoteConfig> MakeStandIn();

  /// Always asks anew, and says whether that worked. After a failure there is nothing new to activate.
  virtual void Fetch(Callback<void(bool)> on_done) = 0;

  /// Says whether the active values have changed.
  virtual void Activate(Callback<void(bool)> on_done) = 0;
  virtual const Values& ActiveValues() const = 0;
};

/// The optional "remote_flags.json" in the data folder: one object, with a member for each flag. A string is the flag's
/// text, null is the empty text, and any other value stands for its own JSON text.
class RemoteFlagsFile {
 public:
  static std::filesystem::path Path();

  /// Keeps the other flags. Throws if the file is malformed or cannot be written.
  static void Set(std::string_view key, const Json& value);
};

}  // namespace lh
