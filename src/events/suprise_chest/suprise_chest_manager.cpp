#include "events/suprise_chest/suprise_chest_manager.h"

#include <algorithm>

#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// No chest is offered once this many were opened in a day.
constexpr int kChestsPerDay = 2;
/// With no chest seen today, the day's first level carries one once more levels than this went without.
constexpr int kMissedBeforeFirstChest = 3;
/// Offered chests come round every third missed level.
constexpr int kMissedPerChest = 3;
/// At the day's first level the missed count's turn is shifted by this.
constexpr int kFirstLevelShift = 4;
/// On the level of the last offer, the turn at which it comes again.
constexpr int kSameLevelTurn = 2;
/// Past the level of the last offer, the next one waits for more levels than this.
constexpr int kLevelsBetweenChests = 5;

int OpenLevel() {
  return LumenhallSettingData::Current().OpenSupriseChestLevel;
}

}  // namespace

int SupriseChestManager::GetSpriseCount() const {
  return DB::GetInt(GET_SUPRISE_CHEST_COUNT);
}

void SupriseChestManager::SetSpriseCount(int count) {
  DB::SetInt(GET_SUPRISE_CHEST_COUNT, count);
}

int SupriseChestManager::LastSeenChestLevel() const {
  return DB::GetInt(SEEN_SUPRISE_CHEST_LEVEL);
}

void SupriseChestManager::SetLastSeenChestLevel(int level) {
  DB::SetInt(SEEN_SUPRISE_CHEST_LEVEL, level);
}

void SupriseChestManager::ClearData() {
  DB::SetInt(SUPRISE_TODAY_FIRST_LEVEL, std::max(LocalUser::Current().AvailabeStage, OpenLevel()));
  SetSpriseCount(0);
  SetLastSeenChestLevel(0);
  ChestFailCount = 0;
}

bool SupriseChestManager::NeedGenSuprise() const {
  const int level = LocalUser::Current().AvailabeStage;
  if (level < OpenLevel() || GetSpriseCount() >= kChestsPerDay) {
    return false;
  }
  const int missed = ChestFailCount;
  const int seen = LastSeenChestLevel();
  const int firstToday = DB::GetInt(SUPRISE_TODAY_FIRST_LEVEL);
  if (seen == 0) {
    return level != firstToday || missed > kMissedBeforeFirstChest;
  }
  if (level == firstToday) {
    // Truncating, as the counts were always kept: 1, 4, 7... missed levels bring the chest.
    return (missed - kFirstLevelShift) % kMissedPerChest == 0;
  }
  if (level == seen) {
    return missed != 0 && missed % kMissedPerChest == kSameLevelTurn;
  }
  return level - seen > kLevelsBetweenChests;
}

}  // namespace lh
