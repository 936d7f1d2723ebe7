// Only the settings asset's record until the team service is built here; the service's own file replaces this one.
#include "teams/team_config.h"

#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

const TeamConfig& TeamConfig::Instance() {
  return LumenhallSettingData::Current().teamConfig;
}

}  // namespace lh
