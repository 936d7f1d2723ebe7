#include "events/battle_pass/battle_pass_manager.h"
#include "shell/data/db.h"

namespace lh {

void BattlePassData::Save() const {
  DB::SetString(kStoreKey, ToJsonText(*this));
}

void BattlePassData::Reload() const {
  if (BattlePassManager::instance) {
    BattlePassManager::instance->SetCurrentData(*this);
  }
}

}  // namespace lh
