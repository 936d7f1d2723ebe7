/*
 * Shows the day's tasks and pays the finished ones once the window has opened. OnCreate ties each
 * board to its place, OnPreShow draws the boards at the fill they last showed, and OnShowOver has
 * PlayBoards animate what changed since. Progress and payment stay in DesignQuestManager; of a
 * task's state a board keeps just the fill it has shown. When something pays, events are locked
 * until the first paid board's reward animation ends, and ShowRewards then unlocks them and opens
 * the reward window.
 */
#include "events/design_quest/ui_design_quest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "events/common/play_next_level.h"
#include "events/design_quest/design_quest_config.h"
#include "events/design_quest/ui_quest_progress.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/message_name.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/anim/tween.h"
#include "platform/render/particles.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr float kFillSeconds = 1.0f;
constexpr std::string_view kRewardAnimation = "GetQuestReward";
constexpr std::string_view kEffect = "Effect_UIDQCom";
constexpr std::string_view kDayStartEvent = "Quest:TotalStart";
// In the order of the places, since LogFinished picks by index.
constexpr std::array<std::string_view, UIDesignQuest::kBoards> kDifficulties = {"easy", "normal", "hard"};

DesignQuestManager& Quest() {
  return *DesignQuestManager::instance;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

/// The picture of what a place pays, from the settings.
std::string RewardIcon(int index) {
  const std::vector<DesignQuestConfig::TaskData>& places =
      LumenhallSettingData::Current().Record(designQuestConfig).taskDatas;
  // The settings may list fewer places than there are boards; such a board gets an empty icon
  // name.
  return index < static_cast<int>(places.size()) ? places[index].taskRewards.GetIconStr(true) : std::string();
}

}  // namespace

// ---- A task's board

void UIDesignQuest::TaskBoard::Bind(UIDesignQuest& window, Ref<Node> root, int index) {
  // A board is a plain member of the window, so its callbacks are bound to the window through this
  // bond.
  m_owner = Bond(&window);
  m_index = index;
  m_textTips = GetChildComponent<Text>("TextTips", root);
  m_imageIcon = GetChildComponent<Image>("ImageIcon", root);
  m_imageReward = GetChildComponent<Image>("ImageReward", root);
  m_imageProgress = GetChildComponent<Image>("ImageProgress", root);
  m_textProgress = GetChildComponent<Text>("TextProgress", root);
  m_textRewardCount = GetChildComponent<Text>("TextRewardCount", root);
  m_complete = Find("ImageComplete", root);
  m_progressEffect = GetChildComponent<Particles>(kEffect, root);
  // Progress made before the window was created counts as shown: a task at 0.4 starts its bar at
  // 0.4, with nothing to fill.
  m_lastProgress = Quest().GetTaskProgress(index);
}

void UIDesignQuest::TaskBoard::RefreshData() {
  const DesignQuestManager& quest = Quest();
  SetText(m_textTips, quest.GetTaskTips(m_index));
  AppExtensions::SetSprite(m_imageIcon, quest.GetTaskIcon(m_index));
  AppExtensions::SetSprite(m_imageReward, RewardIcon(m_index));
  if (m_imageProgress) {
    // Draws the fill last shown, not the present progress, so that PlayFill has a stretch left to
    // animate.
    m_imageProgress->SetFillAmount(m_lastProgress);
  }
  SetText(m_textProgress, quest.GetTaskProgressText(m_index));
  SetText(m_textRewardCount, "x" + std::to_string(quest.GetTaskRewardCount(m_index)));
  AppExtensions::SetActive(m_complete, quest.IsTaskFinished(m_index));
  AppExtensions::SetActive(m_progressEffect, false);
}

bool UIDesignQuest::TaskBoard::ProgressMoved() const {
  // m_lastProgress holds an earlier GetTaskProgress result or 0, so an exact comparison is enough:
  // an unchanged task gives the same float again.
  return Quest().GetTaskProgress(m_index) != m_lastProgress;
}

void UIDesignQuest::TaskBoard::PlayFill(Action then) {
  // Read once, so the end of the tween and the remembered fill agree. A count that changes during
  // the tween still shows as moved afterwards.
  const float progress = Quest().GetTaskProgress(m_index);
  if (m_progressEffect) {
    AppExtensions::SetActive(m_progressEffect, true);
    m_progressEffect->Play();
  }
  if (!m_imageProgress) {
    m_lastProgress = progress;
    then();
    return;
  }
  Tween::Property(m_imageProgress, &Image::FillAmount, &Image::SetFillAmount, progress, kFillSeconds)
      .OnComplete(Callback(m_owner,
                           [this, progress, then] {
                             m_lastProgress = progress;
                             then();
                           }))
      .Play();
}

void UIDesignQuest::TaskBoard::PlayRewardTaken(Action then) {
  // Puts up the complete mark before running `then`. A board without a reward picture runs this at
  // once; if it were skipped, ShowRewards would not be reached and events would stay locked.
  const Action marked = Callback(m_owner, [this, then] {
    AppExtensions::SetActive(m_complete, true);
    then();
  });
  if (!m_imageReward) {
    marked();
    return;
  }
  AgileManager::Mode2(std::string(kRewardAnimation), m_imageReward->GetNode()).OnAllComplete(marked).Play();
}

// ---- Making

void UIDesignQuest::OnCreate() {
  m_buttonClose = Find<Button>("ButtonClose");
  m_buttonClaim = Find<Button>("ButtonClaim");
  AddClickEvent(m_buttonClose, [this] { OnBackKey(); });
  // Starts the next level; rewards need no press, as PlayBoards pays them.
  AddClickEvent(m_buttonClaim, [] { PlayNextLevel(); });
  for (int index = 0; index < kBoards; ++index) {
    m_taskBoards[index].Bind(*this, Find<Node>("TaskBoard" + std::to_string(index + 1)), index);
  }
  m_textTimeCount = Find<Text>("TextTimeCount");
  MessageCenter::Instance().AddListener(MessageName::ON_QUEST_TASK_CHANGE,
                                        MessageCenter::Message(this, &UIDesignQuest::OnTaskChange));
}

/// A task drawn anew starts its board from an empty fill.
void UIDesignQuest::OnTaskChange(const MessageCenter::Values& values) {
  if (const int index = UIQuestProgress::ChangedTask(values); index >= 0) {
    // Has to come before RefreshBoards, which draws the remembered fill. A message that names no
    // place still redraws the boards.
    m_taskBoards[index].ForgetFill();
  }
  RefreshBoards();
}

// ---- Showing

void UIDesignQuest::OnPreShow() {
  // Drops the task waiting for the small progress window and takes all present progress as shown
  // there, since the boards are about to show it.
  UIQuestProgress::SetTaskIndex(-1);
  RefreshBoards();
  if (App::StartPerDayLogic(kDayStartEvent)) {
    GA::LogEvent(kDayStartEvent);
    FireBaseDimension::LogEvent(kDayStartEvent);
  }
}

void UIDesignQuest::RefreshBoards() {
  for (TaskBoard& board : m_taskBoards) {
    board.RefreshData();
  }
}

void UIDesignQuest::OnShowOver() {
  PlayBoards();
}

void UIDesignQuest::PlayBoards() {
  // Taken once, before paying: AcceptTaskReward marks a place paid, so a list read again for each
  // board would make every paid board the first. With places 0 and 2 finished, only board 0 gets
  // ShowRewards.
  const std::vector<int> finished = Quest().CheckTaskFinishIndex();
  if (!finished.empty()) {
    // One lock covers all paid boards and is matched by the single UnLockEvent in ShowRewards.
    LockEvent();
  }
  for (TaskBoard& board : m_taskBoards) {
    if (std::ranges::find(finished, board.Index()) != finished.end()) {
      PayTask(board, board.Index() == finished.front());
    } else if (board.ProgressMoved()) {
      board.PlayFill([] {});
    }
  }
}

/// Pays the task at once; the first paid board shows every reward when its animation ends.
void UIDesignQuest::PayTask(TaskBoard& board, bool first) {
  LogFinished(board.Index());
  Quest().AcceptTaskReward(board.Index());
  board.PlayFill([] {});
  board.PlayRewardTaken(first ? Callback(this, &UIDesignQuest::ShowRewards) : Action([] {}));
}

void UIDesignQuest::LogFinished(int index) {
  // Place 1 gives "Quest:normal:Finish".
  const std::string event = "Quest:" + std::string(kDifficulties[index]) + ":Finish";
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

/// A reward window that another feature opened meanwhile (a room's milestone paid by the same build) has shown the
/// quest's rewards with its own; then there is nothing left to show, and the quest stays open.
void UIDesignQuest::ShowRewards() {
  // Comes before the check, so events are released even when no reward is left to show.
  UnLockEvent();
  if (GameRewardManager::Instance->HasReward()) {
    GameRewardManager::Instance->Show(WindowMode::Pop);
  }
}

void UIDesignQuest::OnUpdate() {
  SetText(m_textTimeCount, Quest().GetTaskTimeCount());
}

// ---- Leaving

void UIDesignQuest::OnBackKey() {
  App::Instance->CurentState()->UI.ClosePop();
}

void UIDesignQuest::OnHideOver() {
  MapPopManager::RemoveWindow(Name);
}

}  // namespace lh
