/*
 * Resolves a feature switch in two steps: the settings supply the entry for a key, and the remote
 * flags, asked at each call, decide whether it is on.
 */
#include "shell/flags/module_switch.h"

#include "framework/app/app.h"
#include "shell/analytics/debug_switch.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/ml_state.h"

namespace lh {
namespace {

bool IsPlayingByItself() {
  const bool isDirectPlay = App::Instance && dynamic_cast<MLState*>(App::Instance->CurentState().Get());
  return isDirectPlay || (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest);
}

}  // namespace

const ModuleSwitch& ModuleSwitch::Instance() {
  return LumenhallSettingData::Current().moduleSwitch;
}

const ModuleSwitch::SwitchItem& ModuleSwitch::Get(std::string_view key) const {
  static const SwitchItem kAlwaysOff;
  const SwitchItem* item = m_items.Find(key);
  return item ? *item : kAlwaysOff;
}

bool ModuleSwitch::SwitchItem::IsActive() const {
  if (IsPlayingByItself() || cloudKey.empty()) {
    return false;
  }
  // With a default state of true, an absent flag reads as 1 and the switch is on; a flag of 0 or 2
  // turns it off.
  return CloudFlag::Instance().GetIntFlag("CloudSwitch" + cloudKey, state ? 1 : 0) == 1;
}

}  // namespace lh
