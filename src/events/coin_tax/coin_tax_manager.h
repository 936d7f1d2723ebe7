#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Raises the home's prices for a player who earns more coins than the levels are meant to give.
class CoinTaxManager : public Tracked {
 public:
  static inline Ref<CoinTaxManager> instance;

  CoinTaxManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): follow the module switch `TaxCoin`.
  static bool IsActive() { return false; }
  // TODO(events): add the tax to the price.
  void FixFurnitueCoin(int& /*coin*/) const {}
  // TODO(events): the most tax that the room can add to its prices.
  int GetRoomMaxCoinTax(int /*chapterId*/, int /*roomOrder*/) const { return 0; }
};

}  // namespace lh
