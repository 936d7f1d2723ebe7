#pragma once

#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Image;

/// Which counters the panel's currency overlay shows.
enum class ShowInfoType : uint8_t { Heart, Money, Coin, All, CoinAndMoney };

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

  // TODO(home_ui): the currency overlay over another window.
  static void ShowUserInfo(ShowInfoType /*type*/, bool /*unlockEvent*/) {}

  // TODO(home_ui): where the reward windows fly to, taken when the panel is made: the lives, gems and coins icons,
  // and the start button. The icons play the arrival of what lands on them.
  static inline std::array<Vec3, 3> userInfoIconPos{};
  static inline Vec3 startBtnPos{};
  static inline Ref<Image> iconCoins;
  static inline Ref<Image> iconHeart;
  static inline Ref<Image> iconMoney;
  static inline Ref<Image> iconStart;
};

}  // namespace lh
