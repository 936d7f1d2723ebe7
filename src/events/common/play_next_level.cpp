#include "events/common/play_next_level.h"

#include "events/champion_league/champion_league_manager.h"
#include "home_ui/hud_manager.h"

namespace lh {

void PlayNextLevel() {
  const Ref<ChampionLeagueManager> league = ChampionLeagueManager::instance;
  // A league without a level to play opens nothing; its manager has said why.
  if (league && league->IsActive() && !league->LoadStage()) {
    return;
  }
  HudManager::OpenLevelStart();
}

}  // namespace lh
