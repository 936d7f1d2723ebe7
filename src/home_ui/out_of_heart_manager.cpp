/*
 * Pairs one report of running out with one of the refill, using m_outOfHeart as the latch between
 * ShowOutOfHeart and SolveOutOfHeart.
 */
#include "home_ui/out_of_heart_manager.h"

#include <utility>

#include "shell/analytics/zuvaz_ozezadez_analytics.h"

namespace lh {
namespace {

constexpr std::pair<std::string_view, OutOfHeartManager::OutOfHeartType> kSolvedBy[] = {
    {"Ads", OutOfHeartManager::OutOfHeartType::AdsFill},
    {"Auto", OutOfHeartManager::OutOfHeartType::WaitFill},
    {"Money", OutOfHeartManager::OutOfHeartType::DiamondFill},
    {"PreGameItem", OutOfHeartManager::OutOfHeartType::ItemFill},
};

}  // namespace

void OutOfHeartManager::ShowOutOfHeart() {
  // Opening the window again before lives return sends no second report.
  if (m_outOfHeart) {
    return;
  }
  m_outOfHeart = true;
  ZuvazOzezadezAnalytics::Track_outof_heart(std::string(EnumName(OutOfHeartType::Out)));
}

void OutOfHeartManager::SolveOutOfHeart(std::string_view source) {
  // Lives gained while no shortage is noted go unreported.
  if (!m_outOfHeart) {
    return;
  }
  m_outOfHeart = false;
  ZuvazOzezadezAnalytics::Track_outof_heart(SolvedType(source));
}

std::string OutOfHeartManager::SolvedType(std::string_view source) {
  // The match is exact and case-sensitive: "Ads" gives the name of AdsFill, while "ads" comes back
  // unchanged.
  for (const auto& [from, type] : kSolvedBy) {
    if (from == source) {
      return std::string(EnumName(type));
    }
  }
  return std::string(source);
}

}  // namespace lh
