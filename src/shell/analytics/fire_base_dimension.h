#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/services/app_analytics.h"

namespace lh {

/// Starts the suite that app analytics, remote flags and messaging belong to, and is the door to its analytics. Events
/// wait in a queue and leave five a second once the suite is available, with the player's day and stage attached. At a
/// quit the queue goes out whole.
class FireBaseDimension {
 public:
  // Event names.
  static constexpr const char* Login = "login";
  static constexpr const char* Level_Start = "level_start";
  static constexpr const char* Level_End = "level_end";
  static constexpr const char* Level_Up = "level_up";
  static constexpr const char* Spend_Virtual_Currency = "spend_virtual_currency";
  static constexpr const char* Earn_Virtual_Currency = "earn_virtual_currency";
  static constexpr const char* Parchase = "parchase";
  static constexpr const char* PurchaseUser = "purchase_user";
  static constexpr const char* ItemUserWin = "item_user_win";
  static constexpr const char* ItemUserFail = "item_user_fail";
  static constexpr const char* TXAd_Revenue = "txad_revenue";
  // Parameter names.
  static constexpr const char* Level = "level";
  static constexpr const char* Currency = AppAnalytics::kCurrency;
  static constexpr const char* Value = AppAnalytics::kValue;
  static constexpr const char* Coupon = AppAnalytics::kCoupon;

  /// `onComplete` runs once the suite is available and the remote flags are in.
  static void Init(Action onComplete);
  static void Update();
  /// Sends every waiting event now, once the suite is available: the game is about to quit.
  static void Flush();

  /// A ":" in the name becomes "_". An event that would carry more than ten parameters is logged and dropped.
  static void LogEvent(std::string_view eventName, EventValues parameters = {});
  /// A step of the first run's funnel, once on this device.
  static void LogOnceStepEvent(std::string_view stepName);
  /// Ignored until the suite is available.
  static void SetUserProperty(const std::string& key, const std::string& value);

  /// For developers: copies this installation's token to the clipboard.
  static void PrintInstanceID();

  static inline DependencyStatus state = DependencyStatus::UnavailableOther;
  static inline std::string firebaseToken;

 private:
  struct FirebaseEventItem {
    /// When it was logged.
    int stage = 0;
    std::string eventName;
    EventValues parameters;
  };

  static void FinishInit(DependencyStatus status, Action onComplete);
  static void Enqueue(std::string eventName, EventValues parameters);
  static void Send(FirebaseEventItem item);
  static void InitMessaging();
  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const std::string& message);

  static inline std::deque<FirebaseEventItem> m_logEvents;
  static inline int m_progressStep = 0;
  static inline bool m_initMessaging = false;
  static inline float m_lastSumbitTime = 0;
};

}  // namespace lh
