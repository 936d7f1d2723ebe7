/*
 * Collects a drop function for each service put in use, and Clear runs them.
 */
#include "platform/services/service.h"

#include <vector>

namespace lh {
namespace {
std::vector<void (*)()> g_drops;
}

void Services::Clear() {
  for (const auto drop : std::exchange(g_drops, {})) {
    drop();
  }
}

void Services::OnClear(void (*drop)()) {
  g_drops.push_back(drop);
}

}  // namespace lh
