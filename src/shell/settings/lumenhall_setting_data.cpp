/*
 * Loads the shared settings from the game data bundle and hands out the features' records on
 * demand. `Load` fills the fields, completes the event switches and keeps the parsed document,
 * from which `Section` builds each record at its first use. Records are cached in a mutable map,
 * so even a const read may add to it.
 */
#include "shell/settings/lumenhall_setting_data.h"

#include "platform/assets/asset.h"
#include "platform/core/json.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

/// An event's switch that the asset does not name takes the default of its entry.
void AddTheEventsSwitches(ModuleSwitch& switches) {
  for (const LiveEvent& event : LiveEvents()) {
    if (!event.switchKey.empty() && !switches.Has(event.switchKey)) {
      const std::string key(event.switchKey);
      switches[key] = {.cloudKey = key, .state = event.switchDefault};
    }
  }
}

}  // namespace

std::shared_ptr<LumenhallSettingData> LumenhallSettingData::Load() {
  const auto asset = GameBundleManager::GetAsset<TextAsset>("datas/gamedatas", "AppData");
  if (!asset) {
    throw std::runtime_error("The game data bundle is not loaded, or lacks the settings asset AppData");
  }
  auto settings = std::make_shared<LumenhallSettingData>();
  auto document = std::make_shared<const Json>(ParseJson(asset->Text()));
  ReadJson(*document, *settings);
  // Has to follow `ReadJson`: only then can `Has` tell which switches the asset names, and those
  // keep their values.
  AddTheEventsSwitches(settings->moduleSwitch);
  settings->m_asset = std::move(document);
  return settings;
}

const LumenhallSettingData& LumenhallSettingData::Current() {
  if (!LumenhalleApp::SettingData) {
    throw NullError("The settings are read before they are loaded");
  }
  return *LumenhalleApp::SettingData;
}

bool LumenhallSettingData::HasMember(std::string_view key) const {
  return m_asset && FindMember(*m_asset, key);
}

std::vector<std::string> LumenhallSettingData::MemberNames() const {
  std::vector<std::string> names;
  if (m_asset && m_asset->is_object()) {
    for (const auto& member : m_asset->as_object()) {
      names.emplace_back(member.key());
    }
  }
  return names;
}

// Finds or builds the record for a key. `read` gets null when the asset has no such member and
// then makes a default record, which is cached like any other. If it throws, nothing is cached,
// and the next call reads again.
void* LumenhallSettingData::Section(std::string_view key, std::type_index type, RecordReader read) const {
  auto found = m_records.find(key);
  if (found == m_records.end()) {
    const Json* member = m_asset ? FindMember(*m_asset, key) : nullptr;
    found = m_records.emplace(std::string(key), FeatureRecord{type, read(member)}).first;
  }
  // `Record` casts the returned pointer to its own type without a check, so the type of the first
  // use has to match here.
  if (found->second.type != type) {
    throw std::logic_error("The settings' record " + std::string(key) + " is asked for as two types");
  }
  return found->second.record.get();
}

}  // namespace lh
