/*
 * Hands the game's ad calls to the shared bridge and turns two of its events into game actions.
 * Init registers the keys and units first, because the bridge does not start without them.
 * Completions travel with the show calls and are not kept here; the music is paused before a show
 * and comes back with the bridge's cancel event.
 */
#include "shop/mediation/torvinex_adapter.h"

#include "home/map_pop_manager.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {

void TorvinexAdapter::Init(Action callback) {
  AdsAdapter::Init(std::move(callback));
  // In an automatic test the base is set up, but the bridge is neither configured nor started.
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest) {
    return;
  }
  Log::Info("Torvinex Ads Start Init");
  const Ref<TorvinexADS> bridge = TorvinexADS::Instance();
  const AdParameters& parameters = GlobalVars::AdsPlatform;
  bridge->SetAppId(parameters.platform, parameters.appId, parameters.appKey);
  RegisterUnits(*bridge);
  bridge->Init();
  bridge->OnCancel.Add(this, &TorvinexAdapter::OnCancel);
  bridge->OnInitGdpr.Add(this, &TorvinexAdapter::OnInitGdpr);
}

/// Every placement of one type names the edition's unit of that type, so the bridge holds one unit per type.
void TorvinexAdapter::RegisterUnits(TorvinexADS& bridge) const {
  // Without setting data no units are registered here, and a bridge that has none refuses to
  // start.
  if (!LumenhalleApp::SettingData) {
    return;
  }
  for (const auto& unit : LumenhalleApp::SettingData->Record(adsPlaySetting).logicUnits) {
    // Empty entries are skipped, and so are units of other types, such as native ads.
    if (unit && (unit->type == AdType::Insert || unit->type == AdType::Video)) {
      bridge.SetAdvertisementId(GlobalVars::AdsPlatform.platform, unit->type, unit->GetAdUnitId());
    }
  }
}

// A blank id is never ready: no default unit takes its place here, unlike in the AppLovin adapter.
bool TorvinexAdapter::DoCanPlayVideo(const std::string& id) {
  return !IsBlank(id) && TorvinexADS::Instance()->FindState(AdType::Video, TorvinexADS::AdState::Loaded, id);
}

bool TorvinexAdapter::IsInsertADReady(const std::string& id) {
  return !IsBlank(id) && TorvinexADS::Instance()->FindState(AdType::Insert, TorvinexADS::AdState::Loaded, id);
}

void TorvinexAdapter::PauseForShow(AdType type, const std::string& id) {
  // All three conditions must hold, since without an ad on screen no close would come to undo the
  // pause.
  if (GlobalVars::InitAds && !IsBlank(id) &&
      TorvinexADS::Instance()->GetWorkingPlatform(type, id) != AdPlatform::none) {
    GameAudioManager::Pause(0);
  }
}

void TorvinexAdapter::ShowVideo(Action callBack, const std::string& id) {
  PauseForShow(AdType::Video, id);
  TorvinexADS::Instance()->ShowVideoAd(id, std::move(callBack));
}

bool TorvinexAdapter::ShowInsertAD(const std::string& id, Action callback) {
  PauseForShow(AdType::Insert, id);
  TorvinexADS::Instance()->ShowInterstitialAd(id, std::move(callback));
  return true;
}

void TorvinexAdapter::HideBanner() {
  TorvinexADS::Instance()->HideBannerAd();
}

/// No unit has an empty id, so this is never true.
bool TorvinexAdapter::GetNativeAdLoaded() {
  return TorvinexADS::Instance()->FindState(AdType::Native, TorvinexADS::AdState::Loaded, "");
}

void TorvinexAdapter::ShowNativeAD() {
  TorvinexADS::Instance()->ShowNativeAd();
}

void TorvinexAdapter::HideNativeAD() {
  TorvinexADS::Instance()->HideNativeAd();
}

void TorvinexAdapter::SendAcceptGdpr() {
  TorvinexADS::Instance()->SendAcceptGdpr();
}

/// The close of a shown ad brings the music back, paused or not.
void TorvinexAdapter::OnCancel(AdPlatform /*platform*/, AdType type, const std::string& /*id*/) {
  if (type != AdType::Insert && type != AdType::Video) {
    return;
  }
  // The time goes to the game's current adapter, which may not be set.
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SetLastTime(Time::Now());
  }
  GameAudioManager::UnPause(0);
}

void TorvinexAdapter::OnInitGdpr(AdPlatform /*platform*/) {
  // The bridge's consent step raises this when no consent is stored, so it is not checked again
  // here.
  MapPopManager::PopGdprWindow();
  Log::Info("TorvinexAds OnInitGdpr:PopGdprWindow");
}

}  // namespace lh
