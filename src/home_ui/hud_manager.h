#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace lh {

/// The panel of the home screen: its buttons and currency counters.
class HudManager {
 public:
  // TODO(home_ui): block and unblock the panel's buttons.
  static void LockEvent() {}
  static void UnLockEvent() {}

  // TODO(home_ui): the panel.
  static void Create() {}
  static void Show() {}
  static void Hide() {}
  static void Update() {}

  /// Which counters the currency overlay shows over a window.
  enum class ShowInfoType { Coin, Money, CoinAndMoney };
  // TODO(home_ui): the currency overlay over windows; `unlockEvent` gives it its add mark.
  static void ShowUserInfo(ShowInfoType /*type*/, bool /*unlockEvent*/) {}
  static void HideUserInfo() {}
  // TODO(home_ui): where the counters stand, for what flies to them, and their icons, which bounce at a landing.
  static inline DVec3 coinPos{};
  static inline DVec3 moneyPos{};
  static inline DVec3 festivalCoinPos{};
  static inline Ref<Node> iconCoins;
  static inline Ref<Node> iconMoney;
  static inline Ref<Node> iconFestivalCoins;
  /// While set, the panel's buttons take no taps.
  static inline bool m_lockEvent = false;
};

}  // namespace lh
