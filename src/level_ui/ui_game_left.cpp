/*
 * Fills the panel that shows the stage number, the steps left and the goals, or on a timed stage
 * the clock and the coins. OnCreate binds the nodes and subscribes to step changes;
 * RefreshGameInfo then copies the board's state into the view and picks one of two layouts.
 * Between refreshes, RefreshCollectTarget advances the temp_ counters of a goal and rolls its
 * number, and OnUpdate turns the landings it has tallied into sound and moves the clock. The step
 * number has its own lock, which both the refresh and the step listener respect.
 */
#include "level_ui/ui_game_left.h"

#include <cstdint>
#include <string>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level_ui/number_effect.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/render/sprite_mask.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr float kCountRollSeconds = 0.3f;
constexpr float kCollectSoundGap = 0.01f;
/// The panel sits lower on a timed stage, where its clock is taller than the goals.
constexpr float kTimeRewardDrop = -110;
constexpr Vec3 kEffectScale{100, 100, 1};

// Gives null when there is no level or the level has no board yet, so a caller that can run at
// such a time has to test the result.
GameArea* Board() {
  return GameLogic::Instance && GameLogic::Instance->gameArea ? GameLogic::Instance->gameArea.get() : nullptr;
}

bool IsTimeRewardStage() {
  const GameArea* board = Board();
  return board && board->StageType == StageType::TimeReward;
}

// An empty node gives the origin, which a caller can't tell from a node that really stands there.
Vec3 WorldOf(const Ref<Node>& node) {
  return node ? Vec3(node->WorldPosition()) : Vec3{};
}

}  // namespace

void UIGameLeft::OnCreate() {
  Instance = this;
  m_board = Find<Node>("Board");
  m_goldCount = Find<Text>("GoldText");
  m_stepNum = Find<Text>("StepNum");
  m_levelNum = Find<Text>("LevelNum");
  BindGoals();
  iconCoin = Find<Node>("GoldTrans");
  verList = Find<Node>("VerticalList");
  lowMoveObj = Find<Node>("Left5MovePrefab");
  lowMoveImg = GetChildComponent<Image>("Image", lowMoveObj);
  coinAnim = Find<ClipPlayer>("GoldTrans");
  lowStepAnim = Find<ClipPlayer>("StepNum");
  MessageCenter::Instance().AddListener(MessageName::ON_STEPS_CHANGE, Callback(this, &UIGameLeft::OnStepChange));
  BindTimeReward();
}

// Scene names count from 1 and the array from 0, so goal 0 is CollectTarget1 and goal 3 is
// CollectTarget4. A slot whose node isn't found keeps an empty icon, which GetCollectTrans tests
// for.
void UIGameLeft::BindGoals() {
  for (int i = 0; i < kGoalSlots; ++i) {
    const Ref<Node> icon = Find<Node>("CollectTarget" + std::to_string(i + 1));
    Goal& goal = m_goals[static_cast<size_t>(i)];
    goal.icon = (icon ? icon->Get<Image>() : Ref<Image>());
    goal.count = GetChildComponent<Text>("CollectNum", icon);
    goal.mask = GetChildComponent<SpriteMask>("Mask", icon);
    goal.finished = Find("CollectFinish", icon);
    goal.bump = (icon ? icon->Get<ClipPlayer>() : Ref<ClipPlayer>());
  }
}

// TimeStageBoard is looked up twice: as a node to show and hide the overlay, and as the clip
// player that runs the overlay's start, tips and end clips.
void UIGameLeft::BindTimeReward() {
  rewardBoard = Find<Node>("RewardBoard");
  buttonStartReward = Find<Node>("ButtonStartReward");
  AddClickEvent("ButtonStartReward", [this] { StartReward(); });
  textStageDuration = Find<Text>("DurationNum");
  imageRewardIcon = Find<Image>("RewardIcon");
  textRewardNum = Find<Text>("RewardText");
  imageTimeSlider = Find<Image>("ImageTimeSlider");
  imageTimeLine = Find<Node>("ImageTimeLine");
  timeStageBoard = Find<Node>("TimeStageBoard");
  rewardStageAnima = Find<ClipPlayer>("TimeStageBoard");
}

void UIGameLeft::OnDestroy() {
  MessageCenter::Instance().RemoveListener(MessageName::ON_STEPS_CHANGE, Callback(this, &UIGameLeft::OnStepChange));
}

void UIGameLeft::OnPreShow() {
  // TODO(events): the tip of the battle pass's points, once the pass can be active.
  RefreshGameInfo();
  // Puts the number back to full size with no clip running, so a low-step animation cut short
  // earlier doesn't carry over into this showing.
  m_stepNum->GetNode()->SetLocalScale({1, 1, 1});
  lowStepAnim->Stop();
}

void UIGameLeft::OnShowOver() {
  // The panel has to be at its resting place before the next line stores the world position of the
  // step number, or the stored point would belong to a panel still off its place.
  transform->Get<Box>()->SetAnchoredPosition({0, 0});
  StepTransformPos = WorldOf(m_stepNum->GetNode());
}

void UIGameLeft::RefreshGameInfo() {
  const GameArea* board = Board();
  if (!board) {
    return;
  }
  // While the lock is on, the old number stays. Unlocking doesn't redraw it: the text catches up
  // at the next refresh or step change.
  if (!m_lockStepNum) {
    m_stepNum->SetText(std::to_string(board->leftSteps));
  }
  m_levelNum->SetText(std::to_string(GlobalVars::CurStageNum));
  AppExtensions::SetAlpha(lowMoveImg, 0);
  // Undoes the coin view of an earlier win. It runs for timed stages too, so it comes before the
  // layout is chosen, which then hides the goal list there.
  SwitchCoinAndTarget(false);
  for (int i = 0; i < kGoalSlots; ++i) {
    ShowGoal(i);
  }
  if (board->StageType == StageType::TimeReward) {
    ShowTimeRewardLayout();
  } else {
    ShowStageLayout();
  }
}

// Relies on RefreshGameInfo having checked the board. The number comes from targetNum and
// currentNum, not from the temp_ pair that RefreshCollectTarget advances: with a target of 20 and
// 13 collected it shows 7.
void UIGameLeft::ShowGoal(int index) {
  const CollectItem& target = Board()->CollectTargets[static_cast<size_t>(index)];
  const Goal& goal = m_goals[static_cast<size_t>(index)];
  if (target.target == GameElements::None) {
    AppExtensions::SetActive(goal.icon, false);
    return;
  }
  AppExtensions::SetActive(goal.icon, true);
  const std::string sprite = GameUitil::GetCollectIcon(target.target, target.color);
  AppExtensions::SetSprite(goal.icon, sprite);
  if (goal.mask) {
    // The mask copies the picture from the icon, so it has to come after the icon's sprite is set.
    goal.mask->SetSprite(goal.icon->GetSprite());
  }
  const int remaining = target.targetNum - target.currentNum;
  // Collecting more than was asked also counts as finished: 21 of 20 leaves -1, which shows the
  // tick and never a negative number.
  ShowFinished(goal, remaining < 1);
  if (remaining >= 1) {
    goal.count->SetText(std::to_string(remaining));
  }
}

/// The count and the tick are set as a pair, so a goal never shows both.
void UIGameLeft::ShowFinished(const Goal& goal, bool finished) {
  AppExtensions::SetActive(goal.count, !finished);
  AppExtensions::SetActive(goal.finished, finished);
}

void UIGameLeft::ShowStageLayout() {
  // Only the height changes; the board keeps its x. This takes back the drop that a timed stage
  // gives the same node.
  const Vec3 at = m_board->LocalPosition();
  m_board->SetLocalPosition({at.x, 0, 0});
  AppExtensions::SetActive(verList, true);
  AppExtensions::SetActive(m_stepNum, true);
  AppExtensions::SetActive(rewardBoard, false);
  AppExtensions::SetActive(timeStageBoard, false);
}

void UIGameLeft::ShowTimeRewardLayout() {
  const Vec3 at = m_board->LocalPosition();
  m_board->SetLocalPosition({at.x, kTimeRewardDrop, 0});
  AppExtensions::SetActive(verList, false);
  AppExtensions::SetActive(m_stepNum, false);
  AppExtensions::SetActive(rewardBoard, true);
  textStageDuration->SetText(GetStageDurationStr());
  textRewardNum->SetText(std::to_string(GameLogic::Instance->GetStageRewardCoin()));
  // A full bar and a line at zero degrees are the state at full time. OnUpdate replaces both with
  // the measured share from the next frame on.
  imageTimeSlider->SetFillAmount(1);
  imageTimeLine->SetLocalAngles({0, 0, 0});
  // Once the reward game runs, a refresh must not bring the start button and the tips overlay back
  // over it.
  if (!GameLogic::Instance->IsStartTimeReward) {
    AppExtensions::SetActive(buttonStartReward, true);
    AppExtensions::SetActive(timeStageBoard, true);
    rewardStageAnima->Play("Ani_RewardStage_Tips");
  }
}

// Counts a landing or a grown goal on the temp_ pair and shows the difference. From 6 of 10, a
// landing makes 7 of 10 and the number rolls to 3; a grown goal makes 6 of 11 and it rolls to 5.
void UIGameLeft::RefreshCollectTarget(int index, bool isAddCollect) {
  GameArea* board = Board();
  if (!board || index < 0 || index >= kGoalSlots) {
    return;
  }
  CollectItem& target = board->CollectTargets[static_cast<size_t>(index)];
  const Goal& goal = m_goals[static_cast<size_t>(index)];
  if (isAddCollect) {
    ++target.temp_currentNum;
  } else {
    ++target.temp_targetNum;
  }
  // Both tests have to pass before the tick appears; until then the count stays up. The landing
  // that finishes a goal plays its own sound and isn't added to the tally for PlaySounds.
  if (target.IsFinished() && target.IsTempFinished()) {
    ShowFinished(goal, true);
    GameAudioManager::PlaySound("sound_collect_finished");
  } else {
    if (isAddCollect) {
      ++needPlaySoundCount;
    }
    ShowFinished(goal, false);
    NumberEffect::DONumber(goal.count, static_cast<float>(target.temp_targetNum - target.temp_currentNum),
                           kCountRollSeconds, {});
  }
  // A bump still playing is left to finish, so pieces that land close together share one.
  if (goal.bump && !goal.bump->IsPlaying()) {
    goal.bump->Play();
  }
}

void UIGameLeft::OnUpdate() {
  PlaySounds();
  if (IsTimeRewardStage()) {
    UpdateTimeReward();
  }
}

/// Whatever landed in one frame sounds as one run of notes.
void UIGameLeft::PlaySounds() {
  if (needPlaySoundCount < 1) {
    return;
  }
  const char* sound = App::Skin() == AppSkin::Skin1() ? "sound_collect" : "sound_collectitem";
  GameAudioManager::PlayMultipleSound(sound, needPlaySoundCount, kCollectSoundGap, 0);
  // Without this reset the same run of notes would sound again on each following frame.
  needPlaySoundCount = 0;
}

// Runs only after IsTimeRewardStage has found a board, so the level exists here. With 15 of 60
// seconds left the share is 0.25: the bar is a quarter full and the line stands at 90 degrees.
void UIGameLeft::UpdateTimeReward() {
  textStageDuration->SetText(GetStageDurationStr());
  const int full = GlobalVars::CurStageData ? GlobalVars::CurStageData->StageDuration : 0;
  // A stage without a duration gives an empty bar instead of a division by zero.
  const float share = full > 0 ? GameLogic::Instance->TimeStageDuration / static_cast<float>(full) : 0;
  imageTimeSlider->SetFillAmount(share);
  imageTimeLine->SetLocalAngles({0, 0, share * 360});
}

// Cuts off rather than rounds: 7.259 seconds become 7259 milliseconds and show as "07:25". There
// is no minutes part, so 75 seconds read "75:00", and without a level the result is "00:00".
std::string UIGameLeft::GetStageDurationStr() const {
  const float left = GameLogic::Instance ? GameLogic::Instance->TimeStageDuration : 0;
  const auto milliseconds = static_cast<int64_t>(left * 1000);
  return Format("{0:00}:{1:00}", milliseconds / 1000, milliseconds % 1000 / 10);
}

void UIGameLeft::OnStepChange() {
  if (m_lockStepNum || !Board()) {
    return;
  }
  if (Board()->leftSteps <= kLowSteps) {
    AnimateStepChange();
  }
  m_stepNum->SetText(std::to_string(Board()->leftSteps));
}

// During play the number shrinks back into its looping state through lowStepAnim once the step
// animation completes; in any other flow the number just returns to full size.
void UIGameLeft::AnimateStepChange() {
  const Ref<Node> step = m_stepNum->GetNode();
  if (GameLogic::Instance->GetGameFlow() == TGameFlow::EGameState_Playing) {
    // Steps can follow faster than the animation ends, so each one starts from a stopped clip and
    // full size.
    lowStepAnim->Stop();
    step->SetLocalScale({1, 1, 1});
    AgileManager::Mode2("StepNum_Minus", step).OnAllComplete({this, [this] { lowStepAnim->Play(); }}).Play();
    return;
  }
  AgileManager::Mode2("StepNum_Minus1", step)
      .OnAllComplete({this,
                      [this] {
                        m_stepNum->GetNode()->SetLocalScale({1, 1, 1});
                      }})
      .Play();
}

Vec3 UIGameLeft::GetCollectPosition(int collectIndex) const {
  return WorldOf(GetCollectTrans(collectIndex));
}

Ref<Node> UIGameLeft::GetCollectTrans(int index) const {
  if (index < 0 || index >= kGoalSlots || !m_goals[static_cast<size_t>(index)].icon) {
    return {};
  }
  return m_goals[static_cast<size_t>(index)].icon->GetNode();
}

Vec3 UIGameLeft::GetCoinPosition() const {
  return WorldOf(iconCoin);
}

// Writes the total that the level reports instead of adding to the text, so the number can't
// drift. The rewind lets each coin restart the animation, even in the middle of the one before.
void UIGameLeft::OnGetCoin() {
  m_goldCount->SetText(std::to_string(GameLogic::Instance ? GameLogic::Instance->GetFinishRewardCoin() : 0));
  coinAnim->Rewind();
  coinAnim->Play();
}

void UIGameLeft::SwitchCoinAndTarget(bool showCoin) {
  // Either node may still carry a scale from the previous switch, so both start from full size.
  // The goal list isn't deactivated for the coins: its hide animation alone takes it away.
  verList->SetLocalScale({1, 1, 1});
  iconCoin->SetLocalScale({1, 1, 1});
  if (showCoin) {
    m_goldCount->SetText(std::to_string(GameLogic::Instance ? GameLogic::Instance->GetFinishRewardCoin() : 0));
    AppExtensions::SetActive(iconCoin, true);
    AgileManager::Mode2("UIGameLeft_HideTarget", verList).Play();
    AgileManager::Mode2("UIGameLeft_ShowCoin", iconCoin).Play();
    return;
  }
  AgileManager::Mode2("UIGameLeft_ShowTarget", verList).Play();
  AppExtensions::SetActive(iconCoin, false);
}

// RefreshGameInfo makes the picture of this notice transparent; the clip is rewound first so that
// a repeat plays from its start.
void UIGameLeft::PlayLowMovesAgile() {
  if (const Ref<ClipPlayer> clips = (lowMoveObj ? lowMoveObj->Get<ClipPlayer>() : Ref<ClipPlayer>())) {
    clips->Rewind();
    clips->Play("Left5Move_Show");
  }
}

void UIGameLeft::PlayStepEffect() {
  const AppSkin& skin = App::Skin();
  // These three skins show no glow.
  if (skin == AppSkin::Skin5() || skin == AppSkin::Skin6() || skin == AppSkin::Skin7()) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_AddStepGlow")
      ->SetTarget(m_levelNum->GetNode(), true)
      ->SetScale(kEffectScale)
      ->Play();
}

Vec3 UIGameLeft::GetRewardPosition() const {
  return WorldOf(imageRewardIcon ? imageRewardIcon->GetNode() : Ref<Node>());
}

// The text follows each call, while a bump that is still playing isn't restarted.
void UIGameLeft::RefreshRewardCount() {
  if (const Ref<ClipPlayer> clips = imageRewardIcon->GetNode()->Get<ClipPlayer>(); clips && !clips->IsPlaying()) {
    clips->Play();
  }
  textRewardNum->SetText(std::to_string(GameLogic::Instance ? GameLogic::Instance->GetStageRewardCoin() : 0));
}

void UIGameLeft::StartReward() {
  // The button goes first, so a second tap can't start the reward twice while the clip plays.
  AppExtensions::SetActive(buttonStartReward, false);
  rewardStageAnima->Play("Ani_RewardStage_Start");
  Timer::AddDelayFunc(rewardStageAnima->Length("Ani_RewardStage_Start"), {this, [this] {
                                                                            AppExtensions::SetActive(timeStageBoard,
                                                                                                     false);
                                                                            // The level may have been left during the delay, so
                                                                            // it is looked up again instead of being kept from
                                                                            // the tap.
                                                                            if (GameLogic::Instance) {
                                                                              GameLogic::Instance->StartRewardGame();
                                                                            }
                                                                          }});
}

// Leaves the overlay on screen when the clip ends; what happens next is up to the action, which
// runs after the clip's length.
void UIGameLeft::PlayTimeEndEffect(Action action) {
  AppExtensions::SetActive(timeStageBoard, true);
  rewardStageAnima->Play("Ani_RewardStage_End");
  Timer::AddDelayFunc(rewardStageAnima->Length("Ani_RewardStage_End"), std::move(action));
}

}  // namespace lh
