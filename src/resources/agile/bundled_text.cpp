/*
 * Looks up a text asset by name in the loaded bundles and returns its text, turning a null result
 * into an exception.
 */
#include "resources/agile/bundled_text.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/assets/asset.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {

std::string ReadBundledText(std::string_view name) {
  const std::shared_ptr<TextAsset> asset = GameBundleManager::GetTextAsset(name);
  if (!asset) {
    throw std::runtime_error(fmt::format("no loaded bundle holds \"{}\"", name));
  }
  return asset->Text();
}

}  // namespace lh
