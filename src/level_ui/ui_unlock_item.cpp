/*
 * Grants the timed gift that goes with an unlocked pre-level booster and tells the player about
 * it. PrepareItem turns a slot into a booster and its reward, OnPreShow paints both and hands the
 * reward over, and OnBackKey passes on to the reward window. PrepareItem comes before the show,
 * and a stored flag for each gift links the two: the one sets it, the other reads it.
 */
#include "level_ui/ui_unlock_item.h"

#include "events/rewards/game_reward_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "level/level_windows.h"
#include "platform/core/enum_names.h"
#include "platform/core/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/data/db.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

// The key holds the enum's number, so renumbering GameItem would tie stored flags to other gifts.
std::string GivenKey(GameItem gift) {
  return "GetUnlockFreeItem_" + ToText(static_cast<int>(gift));
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

// A booster without a timed form gives None, which PrepareItem answers with false.
GameItem UIUnlockItem::GiftFor(GameItem booster) {
  switch (booster) {
    case GameItem::ItemPreGame_Rainbow:
      return GameItem::Item_InfiniteRainbow;
    case GameItem::ItemPreGame_Bomb:
      return GameItem::Item_InfiniteBomb;
    case GameItem::ItemPreGame_DoubleFly:
      return GameItem::Item_InfiniteFly;
    default:
      return GameItem::None;
  }
}

// The old reward is cleared before the range check, so a bad slot leaves none behind. When the
// gift was taken already, the result is false but the fields are filled all the same.
bool UIUnlockItem::PrepareItem(int index) {
  const std::vector<GameItem>& boosters = LumenhallSettingData::Current().PreGameBoosters;
  currentReward = {};
  if (index < 0 || index >= static_cast<int>(boosters.size())) {
    LogError("no pre-level booster in slot " + ToText(index));
    return false;
  }
  currentItem = boosters[static_cast<size_t>(index)];
  currentReward.type = ResType::Item;
  currentReward.gameItem = GiftFor(currentItem);
  currentReward.timeLimit = kGiftMinutes;
  return currentReward.gameItem != GameItem::None && DB::GetInt(GivenKey(currentReward.gameItem)) == 0;
}

void UIUnlockItem::OnCreate() {
  m_itemIcon = Find<Image>("ImageItemIcon");
  m_itemName = Find<Text>("TextItemName");
  m_content = Find<Text>("Content");
  m_rewardImg = Find<Image>("InfiniteItemIng");
  m_btnText = Find<Text>("BtnText");
  AddClickEvent("ButtonBuy", [this] { OnBackKey(); });
}

void UIUnlockItem::OnPreShow() {
  if (currentItem == GameItem::None) {
    // Opened without a slot: the first booster's gift.
    PrepareItem(0);
  }
  const std::string name(EnumName(currentItem));
  AppExtensions::SetSprite(m_itemIcon, GameUitil::GetPurchasedItemImg(currentItem));
  SetText(m_itemName, LocalizationManager::GetLocalizationStr(name));
  SetText(m_content, LocalizationManager::GetLocalizationStr("UIUnlockItem_Content_" + name));
  AppExtensions::SetSprite(m_rewardImg, currentReward.GetIconStr(false));
  // Given as it shows, whichever way the player leaves.
  currentReward.Accept("UnlockItem");
  // From here on PrepareItem returns false for this booster.
  DB::SetInt(GivenKey(currentReward.gameItem), 1);
  SetText(m_btnText,
          Format(LocalizationManager::GetLocalizationStr("UIUnlockItem_Btn_Text"), currentReward.GetCountStr()));
}

// Show may already have replaced this window, so the close needs the check that this one is still
// the current pop. Without it, the reward window could be closed instead.
void UIUnlockItem::OnBackKey() {
  if (GameRewardManager* rewards = GameRewardManager::Instance.Get()) {
    rewards->Show(WindowMode::Pop);
  }
  // The reward window takes this one's place; when it shows nothing, this one still goes.
  if (const lh::State* state = LevelWindows::CurrentState(); state && state->UI.CurrentPop().Get() == this) {
    LevelWindows::ClosePop();
  }
}

}  // namespace lh
