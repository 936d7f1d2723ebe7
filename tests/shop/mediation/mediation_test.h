#pragma once

#include <string>
#include <vector>

#include "platform/services/mediation_plugin.h"
#include "shop/mediation/torvinex_ads.h"
#include "support/engine_test.h"

namespace lh {

/// A plug-in that notes each call, such as "LoadVideo admob v1", and answers nothing by itself.
class RecordingPlugin final : public MediationPlugin {
 public:
  bool OnAndroid() const override { return android; }
  std::optional<PluginActivity> CurrentActivity() const override;
  void Attach(const std::string& className, Receiver receiver) override;
  void Call(const std::string& method, const std::vector<PluginArgument>& arguments) override;
  void Script(const std::string& /*what*/, const std::string& /*value*/) override {}

  /// The calls since the last time, and the start record of the last "Init".
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  bool android = true;
  bool activity = true;
  std::vector<std::string> calls;
  std::string record;
  Receiver receiver;
};

/// The bridge over a `RecordingPlugin`.
class MediationTest : public EngineTest {
 protected:
  using AdPlatform = TorvinexADS::AdPlatform;
  using AdState = TorvinexADS::AdState;

  MediationTest();

  static TorvinexADS& Bridge() { return *TorvinexADS::Instance(); }
  /// Registers the platforms in this order, each with the video unit "v1" and the interstitial unit "i1", and starts
  /// the bridge; nothing is loaded yet.
  void Start(const std::vector<AdPlatform>& platforms = {AdPlatform::admob});
  /// Starts admob and has "v1" and "i1" loaded.
  void StartLoaded();
  static AdState StateOf(AdPlatform platform, AdType type, const std::string& id);

  RecordingPlugin& plugin;
};

}  // namespace lh
