#pragma once

namespace lh {

struct PurchaseOrder;

/// For the completions that grant an order themselves: true for a completed order. A cancelled or failed one gets the
/// standard message box; one that is still under way is left alone.
bool IsOrderComplete(const PurchaseOrder& order);

/// The failed order's message box, for an order that could not even be built.
void ShowPurchaseError();

}  // namespace lh
