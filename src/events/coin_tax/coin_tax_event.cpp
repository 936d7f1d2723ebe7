// What the rest of the game needs of this event: its manager; it enters neither the home's queue nor a level's end.

#include "events/coin_tax/coin_tax_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"

namespace lh {

LiveEvent CoinTaxEvent() {
  return {.name = "coin_tax",
          .switchKey = "TaxCoin",
          .switchDefault = true,
          .makeWithPlayer = {30, [](LumenhalleApp& app) { app.Own<CoinTaxManager>(); }}};
}

}  // namespace lh
