#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/message_center.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/scene/node.h"

namespace lh {

class Button;
class HUDMenuController;
class Image;
class Text;
class UIAgileObject;

/// Which counters the currency overlay shows.
enum class ShowInfoType : uint8_t { Heart = 0, Money = 1, Coin = 2, All = 3, CoinAndMoney = 4 };

/// The panel of the home screen: the start and settings buttons, one button per live event, and the currency counters.
/// It is built once per run and outlives the states, so that every part of the game can show, hide or lock it without
/// holding it; in a level only its counters come out, as an overlay over the level's windows.
///
/// Its six corner groups come and go with their own tweens. The panel counts as shown from the end of `Show`, and as
/// gone at once when a hide starts; the groups themselves go when their tweens end (`IsReallyHide`).
class HudManager {
 public:
  static constexpr std::string_view kTag = "HUD";
  /// Panel buttons share one time stamp: a second tap within this time, on any of them, is ignored.
  static constexpr float kClickInterval = 0.3f;
  static constexpr int kCounterSlots = 3;
  /// How long a counter takes to run to a new balance.
  static constexpr float kCountSeconds = 0.5f;

  /// Builds the panel from the layout "HUD" on the window manager's normal layer, hidden.
  static void Create();
  /// Shows the groups that are hidden, and refreshes the buttons. Nothing while shown.
  static void Show();
  static void Hide();
  static void HideWithoutAnima();
  /// Everything but the counters.
  static void HideWithoutTopLeft();
  /// The counters and the settings.
  static void HideTopLeft();
  static bool IsAcitve() { return isShow; }
  /// Hidden, and every group's hide tween has ended.
  static bool IsReallyHide();

  static void LockEvent() { m_lockEvent = true; }
  /// Runs the deferred action of the application first, when the panel is shown.
  static void UnLockEvent();
  static bool IsLocked() { return m_lockEvent; }

  /// Gives a panel button its action behind the panel's guard.
  static void AddClickEvent(Ref<Button> button, Action action);
  /// Once a frame, from the home states.
  static void Update();

  // The buttons (hud_buttons.cpp).

  /// Which buttons show, and their dots.
  static void RefreshData();
  /// Defined with the quest: the panel runs it after the others.
  static void RefreshDesignQuest();
  /// The right column packs closer when it is full.
  static void RefreshButtonLayout();
  /// Defined with the gift packages: it runs as the package changes.
  static void RefreshGiftButton();
  static void OnStageChange();
  /// The start button's action.
  static void OpenLevelStart();

  // The counters (hud_counters.cpp).

  /// Puts up the counters that a window needs, in the first slots. A second request waits for `HideUserInfo`.
  static void ShowUserInfo(ShowInfoType type, bool unlockEvent);
  static void HideUserInfo();
  static bool IsUserInfoShowed() { return userInfoShowed; }
  static void RefreshHeartCount();
  static void RefreshHeartTime();

  // Where flying rewards land, in the world: read now.
  static DVec3 coinPos();
  static DVec3 festivalCoinPos();
  static DVec3 moneyPos();
  static DVec3 heartPos();

  /// The counters' slots (lives, diamonds, coins) and their icons as the layout places them, and the start button.
  static inline std::array<Vec2, kCounterSlots> userInfoPos{};
  static inline std::array<DVec3, kCounterSlots> userInfoIconPos{};
  static inline DVec3 startBtnPos{0};
  /// What plays the arrival of a flight.
  static inline Ref<Image> iconCoins;
  static inline Ref<Image> iconFestivalCoins;
  static inline Ref<Image> iconHeart;
  static inline Ref<Image> iconMoney;
  static inline Ref<Image> iconStart;
  /// For the room-completion effect.
  static inline Ref<Node> penObj;

  /// The groups and menus, for the tests and the tutorial.
  static Ref<Node> Root() { return m_hud; }
  static Ref<Node> Find(std::string_view name);

 private:
  // hud_manager.cpp
  static Ref<UIAgileObject> FindGroup(std::string_view name);
  static bool ShowGroup(Ref<UIAgileObject> group, std::string_view animation);
  static void HideGroup(Ref<UIAgileObject> group, std::string_view animation);
  static void ShowBottomGroup(Ref<UIAgileObject> group, std::string_view animation, bool& started);
  static void ApplyIconCaps();
  static bool AcceptsClick();
  static void EndShowTween();
  static void StayInFront(bool overPopUps);

  // hud_buttons.cpp
  static void FindButtons();
  static void FindEventButtons();
  static void RefreshRewardStage();
  static void RefreshDots();
  static void RefreshCountdowns();
  static void RefreshPreload();
  static void OnPreloadProgressChange(float progress);

  // hud_counters.cpp
  static void FindCounters();
  static void RecordFlyTargets();
  static void ListenToBalances();
  static void OnMoneyChange(const MessageCenter::Values& values);
  static void OnCoinChange(const MessageCenter::Values& values);
  static void OnAddFestivalCoin(const MessageCenter::Values& values);
  static void OnUseFestivalCoin(const MessageCenter::Values& values);
  static void ArrangeCounters(ShowInfoType type, bool unlockEvent);
  static void PutCountersBack();
  static void FinishTopLeftHide();
  static void FinishBottomRightHide();

  static inline Ref<Node> m_hud;
  static inline Ref<UIAgileObject> m_left;
  static inline Ref<UIAgileObject> m_right;
  static inline Ref<UIAgileObject> m_topLeft;
  static inline Ref<UIAgileObject> m_topRight;
  static inline Ref<UIAgileObject> m_bottomLeft;
  static inline Ref<UIAgileObject> m_bottomRight;
  static inline Ref<HUDMenuController> m_leftMenu;
  static inline Ref<HUDMenuController> m_rightMenu;

  static inline bool isCreate = false;
  static inline bool isShow = false;
  static inline bool userInfoShowed = false;
  static inline bool m_lockEvent = false;
  static inline bool m_playingShowAgile = false;
  static inline float m_clickTime = 0;
};

}  // namespace lh
