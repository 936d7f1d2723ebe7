/*
 * Serves flags from a JSON file in the data folder in two steps: a fetch reads the file into
 * m_fetched, and activating copies that into m_active, the values that callers see. Both steps are
 * posted to the loop, so the result comes later, through on_done. Setting a flag changes the file
 * alone, and shows after the next fetch and activation.
 */
#include "platform/services/remote_config.h"

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loop.h"

namespace lh {
namespace {

JsonObject ReadFlags() {
  const std::filesystem::path path = RemoteFlagsFile::Path();
  return std::filesystem::exists(path) ? FromJsonText<JsonObject>(ReadFile(path).value_or("")) : JsonObject();
}

// A string goes in without its quotes, while the number 3 becomes the text 3.
std::string FlagText(const Json& value) {
  return value.is_string() || value.is_null() ? FromJson<std::string>(value) : WriteJson(value);
}

class LocalRemoteConfig final : public RemoteConfig {
 public:
  void Fetch(Callback<void(bool)> on_done) override {
    Loop::Post(Action(this, [this, on_done] { on_done(FetchNow()); }));
  }

  void Activate(Callback<void(bool)> on_done) override {
    // The exchange yields the old active values, so comparing them with m_fetched tells whether
    // anything changed.
    Loop::Post(Action(this, [this, on_done] { on_done(std::exchange(m_active, m_fetched) != m_fetched); }));
  }

  const Values& ActiveValues() const override { return m_active; }

 private:
  bool FetchNow() {
    try {
      Values values;
      for (const auto& flag : ReadFlags()) {
        values[std::string(flag.key())] = FlagText(flag.value());
      }
      // Replaced only once every flag is read, so a throw on the way leaves the previous fetch in
      // place.
      m_fetched = std::move(values);
      return true;
    } catch (const std::runtime_error& error) {
      Log::Warning(RemoteFlagsFile::Path().string() + " is ignored: " + error.what());
      return false;
    }
  }

  Values m_fetched;
  Values m_active;
};

}  // namespace

std::unique_ptr<RemoteConfig> RemoteConfig::MakeStandIn() {
  return std::make_unique<LocalRemoteConfig>();
}

std::filesystem::path RemoteFlagsFile::Path() {
  return DataFolder::Path() / "remote_flags.json";
}

void RemoteFlagsFile::Set(std::string_view key, const Json& value) {
  JsonObject flags = ReadFlags();
  flags[key] = value;
  WriteFileAtomically(Path(), WriteJson(flags) + "\n");
}

}  // namespace lh
