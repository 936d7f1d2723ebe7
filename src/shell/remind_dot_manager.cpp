/*
 * Decides which buttons carry a reminder dot, computing each answer afresh from the player's
 * record and the other managers. The first object made becomes the shared instance. The world and
 * map answers split one reminder about the newest room: the first applies while the player is in
 * another chapter than the newest available, the second while in that chapter. The managers asked
 * must exist by then.
 */
#include "shell/remind_dot_manager.h"

#include "cloud/social_login_manager.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "framework/app/app.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"

namespace lh {
namespace {

constexpr int kBattlePassLevels = 30;

std::shared_ptr<UserRoom> NewestRoom() {
  const LocalUser& user = LocalUser::Current();
  return UserChapterManager::Instance->GetUserRoom(user.AvailableChapter, user.AvailableRoomOrder);
}

}  // namespace

RemindDotManager::RemindDotManager() {
  if (!instance) {
    instance = this;
  }
}

bool RemindDotManager::WorldBtnActive() const {
  const LocalUser& user = LocalUser::Current();
  // Only room order 1 of the newest chapter counts: a player in chapter 3 is reminded of an
  // unfurnished room 1 in chapter 4, but no longer once room 2 is available.
  if (!ModuleSwitch::Instance().Get("RemindRoom").IsActive() || user.FinishAllArea() ||
      user.CurrentChapter == user.AvailableChapter || user.AvailableRoomOrder != 1) {
    return false;
  }
  // A room without a record counts as unfurnished, and the null test must come first.
  return !NewestRoom() || !NewestRoom()->HasFurniture();
}

bool RemindDotManager::MapBtnActive() const {
  const LocalUser& user = LocalUser::Current();
  if (!ModuleSwitch::Instance().Get("RemindRoom").IsActive() || user.CurrentChapter != user.AvailableChapter) {
    return false;
  }
  return !NewestRoom() || (user.CurrentRoomOrder != user.AvailableRoomOrder && !NewestRoom()->HasFurniture());
}

bool RemindDotManager::LuckyDrawDotActive() const {
  return LuckyDrawManager::instance->IsActive() && LuckyDrawManager::instance->HaveAdsDrawChance(false);
}

int RemindDotManager::BattlePassRewardCount() const {
  const BattlePassData& data = BattlePassManager::instance->CurrentData();
  int count = 0;
  for (int level = 1; level <= kBattlePassLevels; ++level) {
    // Each true adds one, so a level with both its free and its other reward ready counts twice.
    count += data.IsCanCollectReward(level, /*freeReward=*/true, /*exceptPaid=*/false);
    count += data.IsCanCollectReward(level, /*freeReward=*/false, /*exceptPaid=*/true);
  }
  return count;
}

bool RemindDotManager::SettingDotActive() const {
  return App::Skin() != AppSkin::Skin2() && !SocialLoginManager::Instance->HasLogined();
}

bool RemindDotManager::BuildPosDotActive(const FurnitureData& furniture) const {
  const LocalUser& user = LocalUser::Current();
  int price = furniture.GetGold(ChapterManager::GetRoomLevel(user.CurrentChapter, user.CurrentRoomOrder));
  CoinTaxManager::instance->FixFurnitueCoin(price);
  // Having exactly the price is enough: at 500, the dot shows from 500 coins on.
  return user.Coins >= price;
}

}  // namespace lh
