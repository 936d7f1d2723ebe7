// Only what the leaderboards call until the team service is built here; the service's own file replaces this one.
#include "teams/team_manager.h"

#include "cloud/cloud_login_manager.h"
#include "platform/device/device.h"

namespace lh {

int32_t TeamManager::GetTeamLanguage() {
  const SystemLanguage language = Device::Language();
  const bool stored = static_cast<int32_t>(language) <= static_cast<int32_t>(SystemLanguage::Unknown);
  return static_cast<int32_t>(stored ? language : SystemLanguage::Unknown);
}

bool TeamManager::IsPlayersRecord(const CloudObject&, const std::string& userId) const {
  return CloudLoginManager::Instance && !userId.empty() && userId == CloudLoginManager::Instance->Account;
}

}  // namespace lh
