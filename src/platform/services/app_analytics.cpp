/*
 * Stands in for an analytics service by writing what it is told to the events journal. Settings,
 * user data and events go through `Note`, the one place that checks whether collection is on. What
 * arrives while it is off is dropped, not saved for later.
 */
#include "platform/services/app_analytics.h"

#include "platform/scene/loop.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

class LocalAppAnalytics final : public AppAnalytics {
 public:
  void CheckDependencies(Callback<void(DependencyStatus)> on_done) override {
    // Posted, so that the caller's own code finishes before the answer comes.
    Loop::Post(Action(this, [on_done] { on_done(DependencyStatus::Available); }));
  }

  void SetDebugLog(bool enabled) override { Note("setting", "debug_log", {{"value", enabled}}); }
  void SetCollectionEnabled(bool enabled) override { m_is_collecting = enabled; }

  void SetSessionTimeout(TimeSpan timeout) override {
    Note("setting", "session_timeout", {{"seconds", timeout.TotalSeconds()}});
  }

  void SetUserId(const std::string& user_id) override { Note("login", user_id, {}); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Note("user", name, {{"value", value}});
  }
  void LogEvent(const std::string& name, const EventValues& parameters) override { Note("event", name, parameters); }

 private:
  void Note(const std::string& kind, const std::string& name, const EventValues& values) const {
    if (m_is_collecting) {
      Journal::Events().Add("app", kind, name, values);
    }
  }

  // Starts on, so entries made before the first `SetCollectionEnabled` are journalled too.
  bool m_is_collecting = true;
};

}  // namespace

std::unique_ptr<AppAnalytics> AppAnalytics::MakeStandIn() {
  return std::make_unique<LocalAppAnalytics>();
}

}  // namespace lh
