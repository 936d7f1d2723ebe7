/*
 * Shows the weekend chest: its rewards, the levels still to win and the time left, with a button
 * that leads on to play. OnCreate finds the nodes and sizes the reward slots, OnPreShow fills them
 * at each showing, and OnUpdate keeps the clock current. The window only reads the event's state;
 * crediting the chest is not done here.
 */
#include "events/level_treasure/ui_level_treasure.h"

#include <algorithm>
#include <string>

#include "events/common/play_next_level.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/core/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

// Looked up at each call and not kept, because the current state can change while the window
// object lives.
StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

// The empty list is static because a reference is returned: a local one would be gone by the time
// the caller reads it.
const std::vector<CommonReward>& ChestRewards() {
  static const std::vector<CommonReward> kNone;
  return LumenhalleApp::SettingData
             ? LumenhalleApp::SettingData->Record(levelTreasureSetting).m_levelTreasureLevelConfigs.rewardList
             : kNone;
}

}  // namespace

void UILevelTreasure::OnCreate() {
  closeBtn = Find<Button>("CloseBtn");
  underBtn = Find<Button>("UnderBtn");
  getBtn = Find<Button>("GetBtn");
  startBtn = Find<Button>("StartBtn");
  AddClickEvent(closeBtn, [this] { OnBackKey(); });
  AddClickEvent(underBtn, [this] { OnBackKey(); });
  AddClickEvent(getBtn, [this] { OnBackKey(); });
  AddClickEvent(startBtn, [this] { Start(); });
  // Only as many slots as the chest has rewards; the layout's others stay hidden.
  const size_t count = ChestRewards().size();
  // Both lists grow in step, even for a slot that the layout lacks, so index i means the same
  // reward in rewards, in rewardsCount and in the chest.
  for (size_t i = 0; i < count; ++i) {
    const Ref<Node> slot = Find<Node>("Reward" + std::to_string(i));
    rewards.push_back(slot);
    rewardsCount.push_back(slot ? GetChildComponent<Text>("Count", slot) : Ref<Text>());
  }
  effectTrans = Find<Node>("Effect_TreasureGlow");
  levelCount = Find<Text>("LevelCount");
  time = Find<Text>("TextTime");
}

void UILevelTreasure::OnPreShow() {
  const int passed = LevelTreasureManager::instance ? LevelTreasureManager::instance->PassedCount() : 0;
  // Once enough levels are won the chest waits for the next win window: no count below zero.
  const int left = std::max(0, LevelTreasureManager::NeedPassLevel() - passed);
  if (levelCount) {
    levelCount->SetText(Format(LocalizationManager::GetLocalizationStr("UILevelTreasure_LevelCountTip"), left));
  }
  AppExtensions::SetActive(effectTrans, true);
  ShowRewards();
  AppExtensions::SetActive(startBtn ? startBtn->GetNode() : Ref<Node>(), true);
  AppExtensions::SetActive(getBtn ? getBtn->GetNode() : Ref<Node>(), false);
  // Writes the clock at once, so the window does not appear with an old time.
  OnUpdate();
}

void UILevelTreasure::ShowRewards() {
  for (const Ref<Node>& slot : rewards) {
    AppExtensions::SetActive(slot, false);
  }
  const std::vector<CommonReward>& chest = ChestRewards();
  // Bounded by both lists: the slots were counted at creation, and the settings are read anew
  // here, so their lengths need not agree.
  for (size_t i = 0; i < rewards.size() && i < chest.size(); ++i) {
    AppExtensions::SetSprite(GetChildComponent<Image>("Icon", rewards[i]), chest[i].GetIconStr());
    if (rewardsCount[i]) {
      rewardsCount[i]->SetText(chest[i].GetCountStr());
    }
    AppExtensions::SetActive(rewards[i], true);
  }
}

void UILevelTreasure::OnUpdate() {
  if (CountDownManager::Instance && time) {
    time->SetText(CountDownManager::Instance->GetCountDownStr(std::string(LevelTreasureManager::TREASURE_TIME),
                                                              CountDownType::Local, false));
  }
}

void UILevelTreasure::OnPreHide() {
  AppExtensions::SetActive(effectTrans, false);
}

void UILevelTreasure::OnHideOver() {
  MapPopManager::RemoveWindow(this);
}

void UILevelTreasure::OnBackKey() {
  CurrentUI().ClosePop();
}

void UILevelTreasure::Start() {
  // A window shown as PopSub lies over another one, so it only closes and leaves that one to carry
  // on. The same happens when NeedPopWindowInMap answers true; the next level starts from here
  // only when neither holds.
  if (ShowMode == WindowMode::PopSub || MapPopManager::NeedPopWindowInMap(true)) {
    CurrentUI().ClosePop();
    return;
  }
  PlayNextLevel();
}

}  // namespace lh
