/*
 * The fixture puts a recording plug-in under the bridge, so that tests can play the plug-in's part
 * and read what the bridge asked of it. `Start` and `StartLoaded` both throw away the calls they
 * caused, which leaves a test with only the calls of its own steps.
 */
#include "shop/mediation/mediation_test.h"

namespace lh {

std::optional<PluginActivity> RecordingPlugin::CurrentActivity() const {
  return activity ? std::optional(PluginActivity{.name = "Main"}) : std::nullopt;
}

void RecordingPlugin::Attach(const std::string& /*className*/, Receiver given) {
  receiver = std::move(given);
}

// Builds one line per call: a flag becomes "true" or "false", a screen becomes "@" and its name,
// and text is added as it is. The text given to "Init" goes to `record` instead, which keeps that
// line short.
void RecordingPlugin::Call(const std::string& method, const std::vector<PluginArgument>& arguments) {
  std::string line = method;
  for (const PluginArgument& argument : arguments) {
    if (const bool* flag = std::get_if<bool>(&argument)) {
      line += *flag ? " true" : " false";
    } else if (const auto* screen = std::get_if<PluginActivity>(&argument)) {
      line += " @" + screen->name;
    } else {
      const std::string& text = std::get<std::string>(argument);
      if (method == "Init") {
        record = text;
      } else {
        line += " " + text;
      }
    }
  }
  calls.push_back(line);
}

// The plug-in is owned by whoever `Use` hands it to. The fixture keeps a reference only, valid
// while that plug-in stays in use.
MediationTest::MediationTest() : plugin(MediationPlugin::Use(std::make_unique<RecordingPlugin>())) {}

void MediationTest::Start(const std::vector<AdPlatform>& platforms) {
  for (const AdPlatform platform : platforms) {
    // Ids and units are registered before `Init`, so the bridge knows them when it starts.
    Bridge().SetAppId(platform, "app", "key");
    Bridge().SetAdvertisementId(platform, AdType::Video, "v1");
    Bridge().SetAdvertisementId(platform, AdType::Insert, "i1");
  }
  Bridge().Init();
  plugin.TakeCalls();
}

void MediationTest::StartLoaded() {
  Start();
  // The answer to the start comes first, because it is what makes the bridge request its loads.
  Bridge().InitCallback("admob|10000");
  Bridge().AdCallback("admob|2|10002|v1|Net");
  Bridge().AdCallback("admob|0|10002|i1|Net");
  plugin.TakeCalls();
}

MediationTest::AdState MediationTest::StateOf(AdPlatform platform, AdType type, const std::string& id) {
  const TorvinexADS::AdParameter* unit = std::as_const(Bridge()).FindUnit(platform, type, id);
  // A unit that was never registered reads as `None` instead of failing the test.
  return unit ? unit->state : AdState::None;
}

}  // namespace lh
