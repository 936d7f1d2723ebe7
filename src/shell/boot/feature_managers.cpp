/*
 * Builds the managers in stages: resources, hearts and audio, then the player, the home, the
 * events and last the teams. Each stage passes the application on, which owns what is made and
 * destroys it in reverse.
 */
#include "shell/boot/feature_managers.h"

#include "cloud/filter_word.h"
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
#include "shell/features/live_event.h"
#include "shell/remind_dot_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/fix_stage_step_manager.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

// The chapter manager must be made before its Instance is used here. Live events that belong to
// the player are made before the rooms and the user's data are loaded.
void LoadPlayer(LumenhalleApp& app) {
  app.OwnAll<GameUserItemManager, UserChapterManager, EffectManager, FixStageStepManager>();
  RunLiveEventSteps(&LiveEvent::makeWithPlayer, app);
  UserChapterManager::Instance->LoadUserRoomsData();
  LocalUser::Current().LoadUserDatas();
}

void MakeHomeManagers(LumenhalleApp& app) {
  app.Own<BuildStateManager>();
  app.Own<FtueManager>().LoadMapData();
  app.Own<StoryManager>();
}

// The makeWithEvents step is run over the live events before onManagersMade begins, so the second
// step can count on the managers of the first.
void MakeEventManagers(LumenhalleApp& app) {
  app.Own<RemindDotManager>();
  RunLiveEventSteps(&LiveEvent::makeWithEvents, app);
  RunLiveEventSteps(&LiveEvent::onManagersMade);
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
