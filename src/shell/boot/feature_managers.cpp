#include "shell/boot/feature_managers.h"

#include "cloud/filter_word.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/build_progress/build_progress_manager.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/endless_rewards/endless_rewards_manager.h"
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
#include "home/build_state_manager.h"
#include "home/story/story_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/remind_dot_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/fix_stage_step_manager.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

void LoadPlayer(LumenhalleApp& app) {
  app.OwnAll<GameUserItemManager, UserChapterManager, EffectManager, EndlessRewardsManager, FestivalManager,
             CoinTaxManager, FixStageStepManager>();
  UserChapterManager::Instance->LoadUserRoomsData();
  LocalUser::Current().LoadUserDatas();
}

void MakeHomeManagers(LumenhalleApp& app) {
  app.Own<BuildStateManager>();
  app.Own<FtueManager>().LoadMapData();
  app.Own<StoryManager>();
}

void MakeEventManagers(LumenhalleApp& app) {
  app.OwnAll<GameRewardManager, LuckyDrawManager, DesignQuestManager, BuildProgressManager, ChampionLeagueManager,
             ReturnRewardManager, DailyRewardManager, LevelTreasureManager, PiggyBankManager, RocketAssistedManager,
             SettingSailManager, SupriseChestManager, RemindDotManager, BattlePassManager, StageRaceManager>();
  BattlePassManager::instance->InitData();
  app.Own<VolatileGiftManager>();
}

}  // namespace

void MakeFeatureManagers(LumenhalleApp& app) {
  AgileManager::Init();
  HeartManager::LoadHeart();
  GameAudioManager::Init(std::make_shared<LumenhallAudioController>());
  LoadPlayer(app);
  MakeHomeManagers(app);
  MakeEventManagers(app);
  app.OwnAll<TeamManager, TeamRankManager, FilterWord>();
}

}  // namespace lh
