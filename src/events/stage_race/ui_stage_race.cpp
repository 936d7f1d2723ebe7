/*
 * Runs the race window from the manager's current race: it draws five lanes, plays the cars
 * forward, and handles the prize bubble and the claim. OnPreShow builds the lanes with each car at
 * the stage last shown, and OnShowOver then starts the drives that are due. The drives record the
 * new shown stage when they end, and OnPreHide saves the race. Taps on the medals go through
 * InitTips, which holds off further taps while the bubble's animation plays.
 */
#include "events/stage_race/ui_stage_race.h"

#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "events/stage_race/stage_race_data.h"
#include "events/stage_race/stage_race_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {
namespace {

constexpr int kRanksWithAPrize = 3;
/// The first row of the prize bubble holds three rewards; the second row takes the rest, and the first then grows
/// to hold it too.
constexpr int kRewardsInFirstRow = 3;
constexpr float kOneRowHeight = 135;
constexpr float kTwoRowsHeight = 240;

// Null without a manager or a current race. The returned pointer keeps the race alive for the
// caller while windows open and close.
std::shared_ptr<StageRaceData> Race() {
  return StageRaceManager::instance ? StageRaceManager::instance->CurrentData : nullptr;
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

StateObjectPool& Pool() {
  return App::Instance->CurentState()->Pool;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void DestroyChildren(const Ref<Node>& parent) {
  if (!parent) {
    return;
  }
  for (const Ref<Node>& child : parent->Children()) {
    child->Destroy();
  }
}

/// A copy of `source` from the pool, standing under `parent` as the template stood.
Ref<Node> CopyUnder(const Ref<Node>& source, const Ref<Node>& parent) {
  const Ref<Node> copy = Pool().CreateObject(source, GameObjectPool::CacheLevel::NoRelease);
  copy->SetParent(parent);
  copy->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  return copy;
}

}  // namespace

// ---- Making and showing

void UIStageRace::OnCreate() {
  m_timeText = Find<Text>("Time");
  m_startLevel = Find<Text>("StartLevel");
  m_endLevel = Find<Text>("EndLevel");
  m_Tips = Find<Text>("Tips");
  m_buttonClaim = Find<Button>("ButtonClaim");
  m_userItemRoot = Find<Node>("ListView");
  m_userItemObj = Find<Node>("UserItem");
  m_TipsRoot = Find<Node>("Reward_TipsRoot");
  m_TipsRoot1 = Find<Box>("Reward_Tips1");
  m_TipsRoot2 = Find<Box>("Reward_Tips2");
  m_rewardObj = Find<Node>("RewardObj");
  AppExtensions::SetActive(m_userItemObj, false);

  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("CloseBtn", [this] { OnBackKey(); });
  AddClickEvent("ButtonInfo", [this] { OnHelpKey(); });
  AddClickEvent(m_buttonClaim, [this] { OnClaimReward(); });
}

void UIStageRace::OnPreShow() {
  const std::shared_ptr<StageRaceData> race = Race();
  if (!race) {
    return;
  }
  SetText(m_startLevel, std::to_string(race->start_stage));
  SetText(m_endLevel, std::to_string(race->EndStage()));
  SetText(m_Tips,
          Format(LocalizationManager::GetLocalizationStr("UIStageRace_Content"), std::to_string(race->total_stage)));
  BuildLanes(race);
  AppExtensions::SetActive(m_TipsRoot, false);
  m_showTipsRank = 0;
  // Clears a lock that a bubble animation may have left set when the window closed in the middle
  // of it.
  m_isShowing = false;
  RefreshClaim(*race);
  OnUpdate();
}

void UIStageRace::BuildLanes(const std::shared_ptr<StageRaceData>& race) {
  // The template must stand outside the list, whose children are all destroyed here.
  DestroyChildren(m_userItemRoot);
  for (int id = 0; id < kLanes; ++id) {
    const Ref<Node> lane = CopyUnder(m_userItemObj, m_userItemRoot);
    const Ref<UIStageRaceCell> cell = lane->Get<UIStageRaceCell>();
    m_scriptCell[id] = cell;
    cell->SetUserData(race, ShareRacer(race, id));
    // Taken once for the medal's click, so a tap asks for the prize of the place held when the
    // lanes were built.
    const int rank = race->GetUserRank(id);
    const Ref<Node> medal = cell->ranking ? cell->ranking->GetNode() : Ref<Node>();
    AddClickEvent(medal ? medal->Get<Button>() : Ref<Button>(), [this, rank, medal] { InitTips(rank, medal); });
  }
}

void UIStageRace::RefreshClaim(const StageRaceData& race) {
  const StageRaceUserData& player = race.userDatas[0];
  // A final place of 4 or 5 has no prize, and a prize already taken hides the button too.
  const bool shown = !race.hasGetReward && player.final_rank >= 1 && player.final_rank <= kRanksWithAPrize;
  AppExtensions::SetActive(m_buttonClaim, shown);
  // Equal stages mean the arrival was already shown, so the button stands there at once without
  // its entrance.
  if (!shown || !m_buttonClaim || player.last_show_stage == player.stage) {
    return;
  }
  // The player has just arrived: the button comes once the car has had its moment.
  const Ref<Node> button = m_buttonClaim->GetNode();
  if (const Ref<OpacityGroup> group = button->Get<OpacityGroup>()) {
    group->SetOpacity(0);
  }
  AgileManager::Mode2("UIStageRace_ButtonShow", button).Play();
}

void UIStageRace::OnShowOver() {
  const std::shared_ptr<StageRaceData> race = Race();
  if (!race) {
    return;
  }
  const int end = race->EndStage();
  for (int id = 0; id < kLanes; ++id) {
    const StageRaceUserData& racer = race->userDatas[id];
    const Ref<UIStageRaceCell>& cell = m_scriptCell[id];
    if (!cell) {
      continue;
    }
    // A racer last shown at 12 and now at 15, with the end at 20, runs; at 20, or once the race is
    // finished, it takes the finish drive instead.
    if (racer.last_show_stage < racer.stage) {
      if (racer.stage != end && !race->IsFinished) {
        cell->PlayRun();
      } else {
        cell->PlayReward();
      }
    } else if (race->IsFinished && racer.last_show_stage != end) {
      // The racer has gained nothing since, but the race has closed: the car still goes over the
      // finish, unless it has been shown at the end before.
      cell->PlayReward();
    }
  }
}

void UIStageRace::OnUpdate() {
  if (Race()) {
    // Race() is null without a manager, so the instance needs no test of its own here.
    SetText(m_timeText, StageRaceManager::instance->GetDeltaTime(true));
  }
}

void UIStageRace::OnPreHide() {
  for (const Ref<UIStageRaceCell>& cell : m_scriptCell) {
    if (cell) {
      cell->OnHide();
    }
  }
  if (const std::shared_ptr<StageRaceData> race = Race()) {
    race->Save();
  }
}

// ---- The buttons

void UIStageRace::OnBackKey() {
  CurrentUI().ClosePop();
}

void UIStageRace::OnHelpKey() {
  CurrentUI().PopSub<UIStageRaceHelp>();
}

void UIStageRace::OnClaimReward() {
  const std::shared_ptr<StageRaceData> race = Race();
  if (!race) {
    return;
  }
  const int rank = race->userDatas[0].final_rank;
  if (rank < 1 || rank > kRanksWithAPrize) {
    return;
  }
  // From here on only the local race is used and no member, as this window has been closed.
  CurrentUI().ClosePop();
  CurrentUI().PopSub<UIStageRaceReward>();
  race->Save();
}

// ---- The prize bubble

void UIStageRace::InitTips(int rank, Ref<Node> medal) {
  // While a bubble animation plays, taps are dropped, not queued.
  if (m_isShowing || !m_TipsRoot) {
    return;
  }
  // A tap on the medal whose bubble is up hides it; a tap on another medal moves and refills the
  // bubble without hiding it first. Setting the rank back to 0 lets the next tap on the same medal
  // show it again.
  if (m_showTipsRank == rank) {
    m_showTipsRank = 0;
    PlayTips("UIStageRace_TipsHide");
    return;
  }
  m_showTipsRank = rank;
  m_TipsRoot->SetActive(true);
  if (medal) {
    m_TipsRoot->SetWorldPosition(medal->WorldPosition());
  }
  FillTips(rank);
  PlayTips("UIStageRace_TipsShow");
}

void UIStageRace::FillTips(int rank) {
  const Ref<Node> firstRow = m_TipsRoot1 ? m_TipsRoot1->GetNode() : Ref<Node>();
  const Ref<Node> secondRow = m_TipsRoot2 ? m_TipsRoot2->GetNode() : Ref<Node>();
  DestroyChildren(firstRow);
  DestroyChildren(secondRow);
  AppExtensions::SetActive(m_rewardObj, true);
  const std::vector<CommonReward>& rewards = StageRaceManager::instance->GetRewardByRank(rank);
  const int count = static_cast<int>(rewards.size());
  if (m_TipsRoot1) {
    // Five rewards give a height of 240, with three in the first row and two in the second; up to
    // three give 135. The width stays as it was.
    m_TipsRoot1->SetSize({m_TipsRoot1->Size().x, count <= kRewardsInFirstRow ? kOneRowHeight : kTwoRowsHeight});
  }
  for (int i = 0; i < count; ++i) {
    const Ref<Node> cell = CopyUnder(m_rewardObj, i < kRewardsInFirstRow ? firstRow : secondRow);
    AppExtensions::SetSprite(cell->Get<Image>(), rewards[i].GetIconStr(true));
    SetText(GetChildComponent<Text>("Count", cell), rewards[i].GetCountStr());
  }
  AppExtensions::SetActive(m_rewardObj, false);
}

void UIStageRace::PlayTips(const char* animation) {
  // Set before Play, so that the completion clears it last even if it came at once.
  m_isShowing = true;
  AgileManager::Mode2(animation, m_TipsRoot).OnAllComplete(Action(this, [this] { m_isShowing = false; })).Play();
}

}  // namespace lh
