/*
 * Keeps no copy of the count: raising it reads the store, adds one and writes the sum back, so 2
 * becomes 3.
 */
#include "events/suprise_chest/suprise_chest_manager.h"
#include "shell/data/db.h"

namespace lh {

SupriseChestManager::FailCount::operator int() const {
  return DB::GetInt(COLLECT_FAIL_COUNT);
}

SupriseChestManager::FailCount& SupriseChestManager::FailCount::operator=(int count) {
  DB::SetInt(COLLECT_FAIL_COUNT, count);
  return *this;
}

SupriseChestManager::FailCount& SupriseChestManager::FailCount::operator++() {
  return *this = *this + 1;
}

}  // namespace lh
