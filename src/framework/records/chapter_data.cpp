/*
 * Searches the list from the front by id; removing an id that is absent changes nothing, and the
 * others keep their order.
 */
#include "framework/records/chapter_data.h"

#include <algorithm>

namespace lh {

bool OpenAndIdList::Contains(int32_t id) const {
  return std::ranges::find(list, id, &OpenAndId::id) != list.end();
}

void OpenAndIdList::Remove(int32_t id) {
  if (const auto found = std::ranges::find(list, id, &OpenAndId::id); found != list.end()) {
    list.erase(found);
  }
}

}  // namespace lh
