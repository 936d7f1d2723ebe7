#pragma once

#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace lh {

/// Remembers that the player saw the hearts window with no life left, and reports once how the lives came back.
/// The note lives in memory only: a restart forgets it without a report.
class OutOfHeartManager {
 public:
  LH_NESTED_ENUM(OutOfHeartType, Out, AdsFill, WaitFill, DiamondFill, ItemFill);

  static void ShowOutOfHeart();
  /// Every gain of lives but the one at start-up comes here.
  static void SolveOutOfHeart(std::string_view source);
  /// The reported type of a source of lives; an unknown source is reported as it stands.
  static std::string SolvedType(std::string_view source);

  static inline bool m_outOfHeart = false;
};

}  // namespace lh
