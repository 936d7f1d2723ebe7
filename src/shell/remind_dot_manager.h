#pragma once

#include "platform/core/ref.h"

namespace lh {

struct FurnitureData;

/// Decides which of the home's buttons wear a red dot.
class RemindDotManager final : public Tracked {
 public:
  RemindDotManager();

  /// The first one made.
  static Ref<RemindDotManager> Instance() { return instance; }

  /// A new chapter waits, and another is shown.
  bool WorldBtnActive() const;
  /// A new room of the shown chapter waits.
  bool MapBtnActive() const;
  bool LuckyDrawDotActive() const;
  /// The rewards that can be collected.
  int BattlePassRewardCount() const;
  bool SettingDotActive() const;
  /// The player can afford the piece.
  bool BuildPosDotActive(const FurnitureData& furniture) const;

 private:
  static inline Ref<RemindDotManager> instance;
};

}  // namespace lh
