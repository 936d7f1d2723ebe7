#include "shell/settings/lumenhall_setting_data.h"

#include "platform/assets/asset.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"

namespace lh {

std::shared_ptr<LumenhallSettingData> LumenhallSettingData::Load() {
  const auto asset = GameBundleManager::GetAsset<TextAsset>("datas/gamedatas", "AppData");
  if (!asset) {
    throw std::runtime_error("The game data bundle is not loaded, or lacks the settings asset AppData");
  }
  auto settings = std::make_shared<LumenhallSettingData>();
  ReadJsonText(asset->Text(), *settings);
  return settings;
}

const LumenhallSettingData& LumenhallSettingData::Current() {
  if (!LumenhalleApp::SettingData) {
    throw NullError("The settings are read before they are loaded");
  }
  return *LumenhalleApp::SettingData;
}

}  // namespace lh
