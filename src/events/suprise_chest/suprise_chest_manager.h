#pragma once

#include <string_view>

#include "platform/core/ref.h"

namespace lh {

/// The chest that now and then lies on a board: its counters of the day, the rule of which levels carry one, and its
/// prize. The chest stays dormant: its gate never opens, so no level offers it, but a new day still resets the
/// counters.
class SupriseChestManager : public Tracked {
 public:
  static inline Ref<SupriseChestManager> instance;
  static constexpr std::string_view GET_SUPRISE_CHEST_COUNT = "GetSupriseChestCount";
  static constexpr std::string_view SEEN_SUPRISE_CHEST_LEVEL = "SeenSupriseChestLevel";
  static constexpr std::string_view SUPRISE_TODAY_FIRST_LEVEL = "SupriseTodayFirstLevel";
  static constexpr std::string_view COLLECT_FAIL_COUNT = "CollectFaileCount";

  /// The levels with a chest since the last chest collected that paid nothing. It is the stored count itself:
  /// reading it reads the store, and setting or raising it writes there at once.
  class FailCount {
   public:
    operator int() const;
    FailCount& operator=(int count);
    FailCount& operator++();
  };

  SupriseChestManager() { instance = this; }

  /// The gate stays shut whatever the switch and the level: no level offers the chest.
  void DetectActive() { m_isActive = false; }
  bool IsActive() const { return m_isActive; }

  /// Begins a new day: the day's first level, and no chest seen, opened or missed yet.
  void ClearData();
  /// Draws the chest's prize and credits it, twice for the bigger chest, and counts the day's chest. The chest window
  /// calls it when the player opens the chest.
  void GetSupriseChest(bool extra);

  /// The chests opened today.
  int GetSpriseCount() const;
  void SetSpriseCount(int count);
  /// The level at which a chest was last offered today; 0 for none.
  int LastSeenChestLevel() const;
  void SetLastSeenChestLevel(int level);
  /// Whether the level the player has reached should carry a chest.
  bool NeedGenSuprise() const;

  /// The chest of the level being played was collected.
  bool collectSuccess = false;
  FailCount ChestFailCount;

 private:
  bool m_isActive = false;
};

}  // namespace lh
