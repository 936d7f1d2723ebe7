#pragma once

#include <string>

#include "platform/services/event_values.h"
#include "platform/services/service.h"

namespace lh {

/// The analytics service that keeps a profile of each player, with typed properties and events. Calls before `Start`
/// and after `Stop` are dropped. The stand-in journals as "profile".
class ProfileAnalytics : public Service<ProfileAnalytics> {
 public:
  /// Flags for the events that the service sends by itself.
  enum AutoEvent { kAppStart = 1, kAppEnd = 2, kAppInstall = 32 };

  static std::unique_ptr<ProfileAnalytics> MakeStandIn();

  /// In the normal mode, on the device's own time zone.
  virtual void Start(const std::string& project_key, const std::string& server) = 0;
  virtual void Stop() = 0;
  virtual void Flush() = 0;

  /// Whether the service's own library logs what it sends.
  virtual void SetDebugLog(bool enabled) = 0;

  /// Asked for every event. The event's own properties win over these.
  virtual void SetSharedPropertySource(Callback<EventValues()> source) = 0;
  virtual void EnableAutoTracking(int auto_events) = 0;

  virtual void LogIn(const std::string& account_id) = 0;
  virtual void SetUser(const EventValues& properties) = 0;

  /// The service keeps the value that a property already has.
  virtual void SetUserOnce(const EventValues& properties) = 0;
  virtual void Track(const std::string& name, const EventValues& properties = {}) = 0;
};

}  // namespace lh
