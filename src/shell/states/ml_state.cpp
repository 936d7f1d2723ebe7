/*
 * Brings a level up without the boot or the home. The first start finds the scene roots, sets the
 * language and subscribes the bundles; arriving bundles then trigger the set-up that depends on
 * them. Once everything is loaded, the user's data is read, the available stage is loaded, and the
 * level controller from the base class is set up and started. The game data bundle must be handled
 * before the stage bundle, because its handler makes the tutorial manager that the stage handler
 * uses.
 */
#include "shell/states/ml_state.h"

#include "events/battle_pass/battle_pass_manager.h"
#include "events/build_progress/build_progress_manager.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/festival/festival_manager.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/audio/lumenhall_audio_controller.h"
#include "framework/localization/localization_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/hud_manager.h"
#include "platform/scene/loop.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/remind_dot_manager.h"
#include "shell/states/state_steps.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/fix_stage_step_manager.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr const char* kGameDataBundle = "datas/gamedatas";
constexpr const char* kStageBundle = "datas/stage";

// Used both to subscribe and to recognise the bundle on arrival, so the two names cannot drift
// apart.
std::string EnglishBundle() {
  return LocalizationManager::GetLanguageBundle(GameLanguage::English);
}

/// Fewer than the boot makes: none of the home's, nor the teams'.
void MakeLevelManagers(LumenhalleApp& app) {
  // A manager used by this state through its Instance, such as FtueManager or UserChapterManager,
  // has to be in this list or be made by InitApp.
  app.OwnAll<FixStageStepManager, GameUserItemManager, UserChapterManager, EffectManager, FestivalManager,
             CoinTaxManager, FtueManager, GameRewardManager, LuckyDrawManager, DesignQuestManager, BuildProgressManager,
             ChampionLeagueManager, ReturnRewardManager, DailyRewardManager, LevelTreasureManager, PiggyBankManager,
             RocketAssistedManager, SettingSailManager, SupriseChestManager, RemindDotManager, BattlePassManager,
             StageRaceManager, VolatileGiftManager>();
}

}  // namespace

void MLState::OnFirstLoadStart() {
  StateSteps::FindSceneRoots();
  SubscribeBundles();
  // A first start is a second start with the scene lookup and the subscriptions put before it.
  // Later starts load the bundles already subscribed, without subscribing them again.
  OnSecondLoadStart();
}

void MLState::OnSecondLoadStart() {
  GlobalVars::EnterToGame();
  LoadSubscribeBundles();
}

void MLState::SubscribeBundles() {
  // Set before any bundle is requested, so that the texts loaded later are the English ones.
  LocalizationManager::SetCurLanguage(GameLanguage::English);
  const std::string bundles[] = {"effect/shader",    "effect/game_animation",
                                 kGameDataBundle,    "ui/ui_common",
                                 "audio/game_sound", "audio/game_music",
                                 "ui/ui_prefab",     EnglishBundle(),
                                 kStageBundle,       "language/lang_number",
                                 "effect/effects",   "npc/npc1",
                                 "ui/ui_hud",        "ui/ui_ftue",
                                 "ui/ui_item",       "ui/ui_collect"};
  for (const std::string& bundle : bundles) {
    SubscribeBundle(bundle, true);
  }
  SubscribeLevelBundles(true);
}

void MLState::OnSubscribeBundleLoaded(const std::string& bundle, int /*targetCount*/, int /*loadedCount*/) {
  if (bundle == kGameDataBundle) {
    // The order matters: the application is initialised first, then the managers are made, and
    // only then does FtueManager have an instance to load the map data into.
    LumenhalleApp::RealInstance->InitApp();
    MakeLevelManagers(*LumenhalleApp::RealInstance);
    FtueManager::Instance->LoadMapData();
  } else if (bundle == EnglishBundle()) {
    LocalizationManager::Load();
  } else if (bundle == kStageBundle) {
    FtueManager::Instance->LoadStageData();
  }
}

void MLState::OnLoadComplete() {
  AgileManager::Init();
  HeartManager::LoadHeart();
  GameAudioManager::Init(std::make_shared<LumenhallAudioController>());
  UserChapterManager::Instance->LoadUserRoomsData();
  // Must come before the stage is loaded below, since AvailabeStage is read from this record.
  LocalUser::Current().LoadUserDatas();
  HudManager::Create();
  GameAudioManager::AutoPlayMusic();
  App::Instance->RefreshAppLanuchInfo();
  // LoadGame makes no controller while CurStageData is empty. StartGame then finds none, unless an
  // earlier one is still registered, and shows the message box, whose button ends in
  // LeaveWithoutLevel.
  GlobalVars::CurStageData = StageData::LoadStage(LocalUser::Current().AvailabeStage, 0);
  LoadGame();
  StartGame();
}

void MLState::LeaveWithoutLevel() {
  // There is no home to go back to in this mode, so the process ends.
  Loop::Quit();
}

}  // namespace lh
