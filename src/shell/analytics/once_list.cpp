/*
 * Looks a name up in a stored string array and writes the array back only when the name is new.
 */
#include "shell/analytics/once_list.h"

#include "shell/data/db.h"

namespace lh {

bool RememberOnce(std::string_view storeKey, std::string_view name) {
  std::vector<std::string> names = DB::GetStringArray(storeKey);
  if (std::ranges::find(names, name) != names.end()) {
    return false;
  }
  names.emplace_back(name);
  DB::SetStringArray(storeKey, names);
  return true;
}

}  // namespace lh
