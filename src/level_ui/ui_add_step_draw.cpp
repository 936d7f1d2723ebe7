#include "level_ui/ui_add_step_draw.h"

#include <cmath>
#include <utility>

#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/animation_speed.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/config/add_step_draw_setting.h"

namespace lh {
namespace {

constexpr const char* kCountKey = "UIAddStepDraw_Count";
constexpr const char* kForceCountKey = "UIAddStepDraw_ForceCount";
constexpr const char* kSpinClip = "UIAddStepDraw_Idleslow";
constexpr int kFirstForcedPrize = 1;
constexpr int kGuaranteedMoves = 5;
constexpr int kFirstPrizeGems = 60;
constexpr Color kPressedTint{0.5f, 0.5f, 0.5f, 1};

CommonReward Moves(int count) {
  return {.type = ResType::Step, .count = count};
}

/// The fixed first prizes of a new player, by their position in the sequence; false once it has been run through.
bool ForcedPrize(int position, UIAddStepDraw::Prize& prize) {
  switch (position) {
    case 1:
      prize = {{{.type = ResType::Money, .count = kFirstPrizeGems}}, 3};
      return true;
    case 2:
      prize = {{Moves(kGuaranteedMoves)}, 0};
      return true;
    case 3:
      prize = {{Moves(1), {.type = ResType::Item, .gameItem = GameItem::Item_AddStep_FlyBomb, .count = 1}}, 2};
      return true;
    default:
      return false;
  }
}

bool Usable(const std::vector<RandomCommonReward>& table) {
  return !table.empty() && table.size() <= UIAddStepDraw::kSegments;
}

/// The wheel angle in [0, 360).
float NormalizedAngle(float degrees) {
  const float angle = std::fmod(degrees, 360.0f);
  return angle < 0 ? angle + 360 : angle;
}

}  // namespace

const std::vector<RandomCommonReward>& UIAddStepDraw::PrizeTable(bool adsMode) {
  const AddStepDrawSetting& current = AddStepDrawSetting::Instance();
  const std::vector<RandomCommonReward>& chosen = adsMode ? current.m_adsConfigs : current.m_configs;
  if (Usable(chosen)) {
    return chosen;
  }
  // A remote table that the wheel cannot show would give no prize, or one past the last segment, after the spin was
  // paid: the settings' own table stands in.
  const AddStepDrawSetting& asset = LumenhallSettingData::Current().Record(addStepDrawConfig);
  return adsMode ? asset.m_adsConfigs : asset.m_configs;
}

UIAddStepDraw::Prize UIAddStepDraw::GetRandomReward(bool adsMode) {
  const int count = DB::GetInt(kCountKey);
  if (count >= kGuaranteedEvery) {
    DB::SetInt(kCountKey, 0);
    return {{Moves(kGuaranteedMoves)}, 0};
  }
  DB::SetInt(kCountKey, count + 1);
  const int position = DB::GetInt(kForceCountKey, kFirstForcedPrize);
  Prize prize;
  if (ForcedPrize(position, prize)) {
    DB::SetInt(kForceCountKey, position + 1);
    return prize;
  }
  const std::vector<RandomCommonReward>& table = PrizeTable(adsMode);
  int picked = 0;
  const std::vector<CommonReward>* rewards =
      Usable(table) ? GameRewardManager::GetRandomReward(table, picked) : nullptr;
  if (!rewards) {
    GameDebug::LogError("UIAddStepDraw", "the prize table has no entry to draw");
    return {{Moves(kGuaranteedMoves)}, 0};
  }
  return {*rewards, picked};
}

bool UIAddStepDraw::HoldsMoves(const std::vector<CommonReward>& rewards) {
  return std::ranges::any_of(rewards, [](const CommonReward& reward) { return reward.type == ResType::Step; });
}

void UIAddStepDraw::OnCreate() {
  m_remainTip = Find<Text>("Tips");
  m_drawBtn = Find<Image>("DrawBtn");
  m_wheelBody = Find<Node>("WheelBody");
  animSpeed = transform->Get<AnimationSpeed>();
  m_wheelAnim = transform->Get<ClipPlayer>();
  AddClickEvent("DrawBtn", [this] {
    Draw();
    m_drawBtn->SetColor(kPressedTint);
  });
}

std::string UIAddStepDraw::TipText() const {
  const int count = DB::GetInt(kCountKey);
  if (count < kGuaranteedEvery) {
    return Format(LocalizationManager::GetLocalizationStr("UI_AddStep_Draw_Tips_A"), kGuaranteedEvery + 1 - count);
  }
  return LocalizationManager::GetLocalizationStr("UI_AddStep_Draw_Tips_CanGet_A");
}

void UIAddStepDraw::OnPreShow() {
  m_remainTip->SetText(TipText());
  m_drawBtn->SetColor(kWhite);
  HudManager::LockEvent();
  HudManager::ShowUserInfo(ShowInfoType::Money, false);
  animSpeed->ResetAnim();
}

void UIAddStepDraw::OnShowOver() {
  m_wheelAnim->Play(kSpinClip);
}

void UIAddStepDraw::Draw() {
  LockEvent();
  const Prize prize = GetRandomReward(adsMode);
  m_reward = prize.rewards;
  m_addStep = HoldsMoves(m_reward);
  if (!m_addStep) {
    // Gems are the player's as soon as they are drawn; the spin and the reward window only show them.
    CreditGems(m_reward);
  }
  const float startAngle = NormalizedAngle(m_wheelBody->LocalAngles().z);
  const auto endAngle = static_cast<float>(kSegmentAngles[static_cast<size_t>(prize.segment)]);
  // The clip turns the body the other way at a steady rate; this long a run covers one more turn and stops there.
  animSpeed->SetDurationByArea(kDegreesPerSecond, startAngle - endAngle + 360).OnAllComplete({this, [this, endAngle] {
                                                                                                OnSpinEnd(endAngle);
                                                                                              }});
  animSpeed->Play(kSpinClip);
  GA::LogEvent("StepSpin");
  FireBaseDimension::LogEvent("StepSpin");
}

void UIAddStepDraw::OnSpinEnd(float restAngle) {
  m_wheelAnim->Stop();
  // The clip's last frame may fall a little short of the slot; the wheel rests on its middle while the prize shows.
  m_wheelBody->SetLocalAngles({0, 0, restAngle});
  UnLockEvent();
  LevelWindows::ClosePop();
}

void UIAddStepDraw::OnHideOver() {
  HudManager::UnLockEvent();
  // A prize is handed over once; a wheel put away without a spin (only a window opened over it can do that) gives none.
  const std::vector<CommonReward> prize = std::exchange(m_reward, {});
  if (prize.empty()) {
    HudManager::HideUserInfo();
    return;
  }
  if (!m_addStep) {
    ShowAndReturn();
    return;
  }
  m_addStep = false;
  HudManager::HideUserInfo();
  if (GameLogic::Instance) {
    GameLogic::Instance->GetAddStepDrawReward(prize);
  }
}

void UIAddStepDraw::CreditGems(const std::vector<CommonReward>& prize) const {
  GameRewardManager* rewards = GameRewardManager::Instance.Get();
  const std::string source = adsMode ? "StepDraw_ADS" : "StepDraw";
  for (const CommonReward& reward : prize) {
    if (reward.type == ResType::Money && rewards) {
      rewards->AppendMoney(reward.count, source);
    }
  }
}

void UIAddStepDraw::ShowAndReturn() {
  GameRewardManager* rewards = GameRewardManager::Instance.Get();
  const Action backToOffer = [] { LevelWindows::Pop<UIAddStep>(); };
  if (!rewards) {
    backToOffer();
    return;
  }
  rewards->OnAllComplete(backToOffer).Show(WindowMode::Pop);
}

}  // namespace lh
