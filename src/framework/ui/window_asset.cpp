/*
 * Reads the stored window schemas from a bundle and appends new ones, which the list and the
 * caller then share.
 */
#include "framework/ui/window_asset.h"

#include "resources/bundles/game_bundle_manager.h"

namespace lh {

void WindowAsset::Load() {
  // If the asset is not found, `Instance` stays empty and a later call tries again.
  if (const auto asset = Instance ? nullptr : GameBundleManager::GetTextAsset("WindowAsset")) {
    Instance = FromJsonText<std::shared_ptr<WindowAsset>>(asset->Text());
  }
}

std::shared_ptr<UIWindowSchema> WindowAsset::CreateWindowAnimation(std::string window, std::string id) {
  const auto schema = Datas.emplace_back(std::make_shared<UIWindowSchema>());
  schema->window = std::move(window);
  schema->objectId = std::move(id);
  return schema;
}

}  // namespace lh
