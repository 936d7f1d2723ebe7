/*
 * Reads the text that `Instance` parses; a missing asset throws here, before anything is stored as
 * the shared settings.
 */
#include "framework/records/app_data.h"

#include "platform/assets/asset.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {

std::string AppData::ReadAsset() {
  const std::shared_ptr<TextAsset> asset = GameBundleManager::GetTextAsset("AppData");
  if (!asset) {
    throw std::runtime_error("No loaded bundle holds the settings asset AppData");
  }
  return asset->Text();
}

}  // namespace lh
