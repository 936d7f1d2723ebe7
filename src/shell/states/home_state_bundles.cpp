/*
 * Decides which resource bundles a home state loads and which it gives back on leaving. A constant
 * table pairs bundle names with conditions; SubscribeHomeBundles hands these to the base state,
 * adds the bundles of the live events, and registers the rule for remote ones. When the stage
 * bundle arrives, the tutorial reads its stage data from here. ReleaseHomeBundles is the
 * counterpart for leaving.
 */
#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "home/story/story_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/home_state.h"

namespace lh {
namespace {

// These three names are needed outside the table too, for the arrival check and the release, so
// they are kept in one place.
constexpr const char* kStageBundle = "datas/stage";
constexpr const char* kMyHomeBundle = "ui/ui_myhome";
constexpr const char* kChapterBundle = "ui/ui_chapter";

bool Always() {
  return true;
}

bool StoriesAreOn() {
  return StoryManager::Instance->IsActive();
}

bool EditionHasStory() {
  return App::Skin() == AppSkin::Starloft();
}

bool RatingIsDue() {
  return GlobalVars::NeedPopRateUsFirst() || GlobalVars::NeedPopRateUsSecond();
}

bool LoginIsOnOffer() {
  return !SocialLoginManager::Instance->HasLogined() && ModuleSwitch::Instance().Get("FBLogin").IsActive();
}

constexpr bool kAtlasOnDemand = false;

// A row with a name alone is always wanted and loads its atlas by itself.
struct HomeBundle {
  const char* name;
  bool (*isWanted)() = Always;
  bool autoLoadAtlas = true;
};

constexpr HomeBundle kHomeBundles[] = {
    {kStageBundle},
    {"effect/effects"},
    {"npc/npc1"},
    {"npc/npc2", StoriesAreOn},
    {"npc/npc3", StoriesAreOn},
    {"npc/npc4", StoriesAreOn},
    {"ui/ui_hud"},
    {"ui/ui_ftue"},
    {"ui/ui_item"},
    {"ui/ui_collect"},
    {kMyHomeBundle, Always, kAtlasOnDemand},
    {"ui/ui_shop", Always, kAtlasOnDemand},
    {kChapterBundle, Always, kAtlasOnDemand},
    {"ui/ui_story", EditionHasStory},
    {"ui/ui_rateus", RatingIsDue},
    {"ui/ui_loginfacebook", LoginIsOnOffer},
};

GameBundleManager::PreDownload RemoteBundles() {
  // The setting is read when the rule runs, not when it is registered; an empty list turns the
  // download off.
  const std::vector<std::string>& bundles = LumenhallSettingData::Current().remoteBundle;
  return {.run = !bundles.empty(), .bundles = bundles};
}

}  // namespace

void HomeState::SubscribeHomeBundles() {
  for (const HomeBundle& bundle : kHomeBundles) {
    // The condition goes in as a function, not as its result, so nothing is decided at this point.
    SubscribeBundleWitchCondition(bundle.name, bundle.isWanted, bundle.autoLoadAtlas);
  }
  for (const LiveEvent::Bundle& bundle : LiveEventBundles()) {
    SubscribeBundleWitchCondition(std::string(bundle.name), bundle.isWanted, bundle.autoLoadAtlas);
  }
  GameBundleManager::RegisterPreDownloadRule(&RemoteBundles);
}

void HomeState::OnSubscribeBundleLoaded(const std::string& bundle, int /*targetCount*/, int /*loadedCount*/) {
  if (bundle == kStageBundle) {
    FtueManager::Instance->LoadStageData();
  }
}

void HomeState::ReleaseHomeBundles() {
  // Of the table's bundles, just these two are unloaded here; a live event marks its own with
  // releasedOnLeave.
  for (const char* bundle : {kChapterBundle, kMyHomeBundle}) {
    UnLoadSubscribeBundle(bundle, false);
  }
  for (const LiveEvent::Bundle& bundle : LiveEventBundles()) {
    if (bundle.releasedOnLeave) {
      UnLoadSubscribeBundle(std::string(bundle.name), false);
    }
  }
  MessageCenter::Instance().SendMessage(MessageName::ON_STATE_CHANGE_DESTORY_GAMEOBJECT);
}

}  // namespace lh
