/*
 * Load builds a new record at each call, while Instance only lends the application's copy and
 * loads nothing.
 */
#include "stage/config/match_config.h"

#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"

namespace lh {

std::shared_ptr<MatchConfig> MatchConfig::Load() {
  const auto asset = GameBundleManager::GetAsset<TextAsset>("datas/gamedatas", "MatchConfig");
  // Malformed text does not end here: it throws from the parser below.
  if (!asset) {
    throw std::runtime_error("The game data bundle is not loaded, or lacks the settings asset MatchConfig");
  }
  return std::make_shared<MatchConfig>(FromJsonText<MatchConfig>(asset->Text()));
}

const MatchConfig* MatchConfig::Instance() {
  return LumenhalleApp::MatchConfig.get();
}

}  // namespace lh
