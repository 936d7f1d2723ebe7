#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cloud/sync_mode.h"

namespace lh {

class LocalUser;

/// Ties one field of `LocalUser` to its key in the cloud save, and says how each direction is merged.
struct SyncTag {
  std::string_view Key;
  std::variant<int LocalUser::*, std::string LocalUser::*> Field;
  SyncMode ToServer = SyncMode::UseBetter;
  SyncMode ToClient = SyncMode::UseBetter;
  int Order = 0;
};

}  // namespace lh
