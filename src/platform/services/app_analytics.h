#pragma once

#include <string>

#include "platform/core/date_time.h"
#include "platform/services/event_values.h"
#include "platform/services/service.h"

namespace lh {

LH_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
        UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther);

/// The general analytics service: named events with parameters, and properties of the user. It belongs to one suite
/// with `RemoteConfig` and `Messaging`, whose readiness it checks. The stand-in is always available, and journals as
/// "app" while collection is on.
class AppAnalytics : public Service<AppAnalytics> {
 public:
  /// Parameter names that the service itself understands.
  static constexpr const char* kCurrency = "currency";
  static constexpr const char* kValue = "value";
  static constexpr const char* kCoupon = "coupon";

  static std::unique_ptr<AppAnalytics> MakeStandIn();

  /// Checks, and if it can mends, what the suite needs on this device.
  virtual void CheckDependencies(Callback<void(DependencyStatus)> on_done) = 0;

  /// Whether the service's own library logs what it does.
  virtual void SetDebugLog(bool enabled) = 0;

  /// On unless switched off.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(TimeSpan timeout) = 0;
  virtual void SetUserId(const std::string& user_id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const EventValues& parameters = {}) = 0;
};

}  // namespace lh
