#pragma once

#include "platform/core/ref.h"

namespace lh {

struct RoomData;

/// Takes back part of the coins that a player gets beyond what the levels pay. They fill a pool on the player record;
/// when the next room opens, the pool becomes a surcharge of up to 30 % on that room's furniture, and stays until the
/// room after it opens. The same price adjustment gives subscribers their discount. All of it hangs on the switch
/// `TaxCoin`.
class CoinTaxManager : public Tracked {
 public:
  static constexpr float maxTaxPercent = 0.3f;
  /// What a subscriber pays of a price.
  static constexpr float kSubscriberShare = 0.8f;

  static inline Ref<CoinTaxManager> instance;

  CoinTaxManager() {
    if (!instance) {
      instance = this;
    }
  }

  /// The switch `TaxCoin`; there is no other gate.
  static bool IsActive();
  /// The largest surcharge in coins that the room can carry: 0 for a room that the catalogue lacks.
  static int GetRoomMaxCoinTax(int chapterId, int roomOrder);
  /// The same for a room whose prices are at that level.
  static int GetRoomMaxCoinTax(const RoomData& room, int roomLevel);
  /// Turns the pool into the surcharge of the newest room, which has just opened.
  void OnUnlockNewRoom() const;
  /// The price of a piece of furniture in the room shown: with the surcharge, if it is the newest room, and then the
  /// subscriber's discount.
  void FixFurnitueCoin(int& coin) const;
};

}  // namespace lh
