/*
 * Keeps one shared setting, filled by the first Instance call and replaced as a whole if Init runs
 * again.
 */
#include "stage/config/add_step_draw_setting.h"

#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/config/parse_config.h"

namespace lh {
namespace {

constexpr std::string_view kRemoteFlag = "AddStepDrawCloudConfig";

std::optional<AddStepDrawSetting>& Settled() {
  static std::optional<AddStepDrawSetting> setting;
  return setting;
}

}  // namespace

const AddStepDrawSetting& AddStepDrawSetting::Instance() {
  if (!Settled()) {
    Init();
  }
  return *Settled();
}

void AddStepDrawSetting::Init() {
  const std::string text = CloudFlag::Instance().GetStringFlag(kRemoteFlag);
  // A blank or malformed flag gives nothing, and then both tables come from the settings; the two
  // sources are not mixed.
  const auto remote = ParseConfig<AddStepDrawSetting>("AddStepDrawSetting", kRemoteFlag, text);
  Settled() = remote ? *remote : LumenhallSettingData::Current().Record(addStepDrawConfig);
}

}  // namespace lh
