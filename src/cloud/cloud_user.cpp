#include "cloud/cloud_user.h"

#include "platform/core/json.h"

namespace lh {

CloudUser::CloudUser()
    : HeadPars(std::make_shared<HeadParameters>(CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot()
                                                                            : HeadParameters())),
      m_userData(std::make_unique<JsonObject>()),
      m_serverData(std::make_unique<JsonObject>()) {}

CloudUser::~CloudUser() = default;

}  // namespace lh
