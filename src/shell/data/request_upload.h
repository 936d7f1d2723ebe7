#pragma once

#include "cloud/cloud_login_manager.h"

namespace lh {

/// Asks the cloud save to take up what has changed. Before that service exists there is nobody to ask; its first merge
/// then finds the change.
inline void RequestUpload() {
  if (CloudLoginManager::Instance) {
    CloudLoginManager::Instance->UploadUserData();
  }
}

}  // namespace lh
