/*
 * Puts a lost level back into play with extra steps, either bought (AddStepExtras) or won in a
 * draw (GetAddStepDrawReward). Both clear the failure, add the steps and hand out the extras, then
 * resume play, start the flight to the step counter and log. The counter's number is locked at the
 * start and unlocked when the flight lands, so the board has the new steps before the panel shows
 * them.
 */
#include "board/element_counter.h"
#include "board/game_area.h"
#include "events/rewards/common_reward.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "level_ui/ui_game_left.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "stage/config/add_step_config.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr const char* kTotalAddStepCountKey = "TotalAddStepCount";
constexpr float kAudioFade = 0.5f;

/// Whether the item becomes a piece on the board. Looking a line piece up would draw its direction, so it is
/// named here.
bool HasBoardPiece(GameItem item) {
  // The two items named here must be tested first: the || then stops before GetItemToGameElements
  // is called for them.
  return item == GameItem::Item_AddStep_LineBomb || item == GameItem::ItemPreGame_DoubleFly ||
         GameUitil::GetItemToGameElements(item) != GameElements::None;
}

/// An extra that would not be a piece on the board (a hammer, for one) goes to the inventory instead.
void GiveToInventory(GameItem item, int count) {
  if (GameUserItemManager::Instance) {
    GameUserItemManager::Instance->AddItem(item, count, 0, "AddStep");
  }
}

}  // namespace

void GameLogic::AddStepExtras(const AddStepConfig& config, bool useItem) {
  // State from the failed attempt goes first, before new pieces are queued or play resumes.
  m_PrePlayingItemValidatePos.clear();
  m_hasProgressFinished = false;
  m_failReason = TGameFailReason::None;
  ++m_addStepTimes;
  // Only this path counts here; a draw raises m_addStepTimes alone.
  ++m_analyticsStepTime;
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    // Locked before the steps are added, or the number would jump ahead of the flight.
    // PlayAddStepEffect unlocks it.
    left->LockStepNum();
  }
  AddExtraSteps(config.step);
  for (const AddStepConfig::AddStepExtras& extra : config.extras) {
    if (HasBoardPiece(extra.item)) {
      // Each piece is queued singly, so a count of 3 makes three entries; an inventory item goes
      // over in one call with its count.
      for (int i = 0; i < extra.count; ++i) {
        AddPrePlayingItem(extra.item, PrePlayingItems::Type::AddStep);
      }
    } else {
      GiveToInventory(extra.item, extra.count);
    }
  }
  ResumeAfterExtraSteps();
  const Ref<UIAddStep> window = LevelWindows::Get<UIAddStep>();
  // The flight starts at the window's button; without the window it starts at the origin.
  PlayAddStepEffect(window ? window->AddStepBtnPos : Vec3{});
  LogAddStep(config.price, useItem);
}

void GameLogic::GetAddStepDrawReward(const std::vector<CommonReward>& rewards) {
  m_PrePlayingItemValidatePos.clear();
  m_hasProgressFinished = false;
  m_failReason = TGameFailReason::None;
  ++m_addStepTimes;
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    left->LockStepNum();
  }
  for (const CommonReward& reward : rewards) {
    // Several step rewards add up: 3 and 2 make 5 extra steps. A reward that is neither steps nor
    // an item is passed over here.
    if (reward.type == ResType::Step) {
      AddExtraSteps(reward.count);
    } else if (reward.type == ResType::Item && HasBoardPiece(reward.gameItem)) {
      for (int i = 0; i < reward.count; ++i) {
        AddPrePlayingItem(reward.gameItem, PrePlayingItems::Type::AddStep);
      }
    } else if (reward.type == ResType::Item) {
      GiveToInventory(reward.gameItem, reward.count);
    }
  }
  ResumeAfterExtraSteps();
  PlayAddStepEffect({0, 0, 0});
  // A draw is logged with price 0 and as not paid for with an item.
  LogAddStep(0, false);
}

void GameLogic::AddExtraSteps(int steps) {
  gameArea->LeftSteps(gameArea->LeftSteps() + steps);
  m_extraSteps += steps;
  for (GameElements element : GameUitil::SpecialDropPrioritylevel) {
    GameArea::ElementCounter& counter = gameArea->GetElementCounter(element);
    // The drop mark moves along with the steps left, so the distance between them is kept. With 4
    // left and a mark of 6 the distance is 2; five more steps make it 9 and 11, still 2. Without
    // this the extra steps would upset the timing of the special drops.
    counter.lastDropStep += steps;
  }
}

void GameLogic::ResumeAfterExtraSteps() {
  // Play is resumed only after steps and extras are in place, so the level does not go on with the
  // old count.
  SetGameFlow(TGameFlow::EGameState_Playing);
  GameAudioManager::UnPause(kAudioFade);
  ShowUI();
}

void GameLogic::LogAddStep(int price, bool useItem) {
  GA::LogEvent("AddStep");
  FireBaseDimension::LogEvent("AddStep");
  // The total covers bought and drawn steps alike and is kept in DB, so it runs on across levels
  // and sessions.
  const int total = DB::GetInt(kTotalAddStepCountKey) + 1;
  DB::SetInt(kTotalAddStepCountKey, total);
  ZuvazOzezadezAnalytics::SetUser_add_step_times(total);
  ZuvazOzezadezAnalytics::Track_add_step(price, useItem);
}

void GameLogic::PlayAddStepEffect(Vec3 from) {
  const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>();
  const LevelFlight flight{
      .agileName = "AddStep_Effect_Fly",
      .from = from,
      .to = left ? left->StepTransformPos : Vec3{},
      .onComplete = ForThisPlay([this] {
        // The panel is looked up again on landing, as it may have gone during the flight; the
        // message about the steps goes out either way.
        if (const Ref<UIGameLeft> panel = LevelWindows::Get<UIGameLeft>()) {
          panel->PlayStepEffect();
          panel->UnlockStepNum();
        }
        MessageCenter::Instance().SendMessage(MessageName::ON_STEPS_CHANGE, {gameArea->LeftSteps()});
      }),
  };
  flight.Play();
}

}  // namespace lh
