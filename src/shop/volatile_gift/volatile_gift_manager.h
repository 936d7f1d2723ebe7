#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Offers gift packages for a limited time.
class VolatileGiftManager : public Tracked {
 public:
  static inline Ref<VolatileGiftManager> Instance;

  VolatileGiftManager() { Instance = this; }

  // TODO(shop): the gate, the packages and their offers.
  bool IsActive() const { return false; }
  void InitData() {}
  void RefreshGiftPackage() {}
  void SetUserLeaveDays(int /*spaceDays*/) {}
};

}  // namespace lh
