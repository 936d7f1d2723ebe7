/*
 * Journals profile changes and events under "profile" while the service runs, and sends the
 * session events by itself. `Track` merges shared and own properties, and everything ends in
 * `Note`, which drops entries unless `m_is_running` is set. Pause and quit signals feed
 * `SetInSession`, which ignores them until the posted `BeginAutoTracking` has opened the first
 * session.
 */
#include "platform/services/profile_analytics.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loop.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

/// True only the first time it is asked in this data folder.
bool ClaimFirstStart() {
  const std::filesystem::path marker = DataFolder::Path() / "install_tracked";
  // If the marker cannot be created the answer is false, so the install goes unreported and a
  // later start tries again.
  return !std::filesystem::exists(marker) && std::ofstream(marker).good();
}

class LocalProfileAnalytics final : public ProfileAnalytics {
 public:
  LocalProfileAnalytics() {
    Loop::OnPause().Add(this, [this](bool paused) { SetInSession(!paused); });
    Loop::OnQuit().Add(this, [this] { SetInSession(false); });
  }

  void Start(const std::string&, const std::string&) override {
    // Must come before `Note`, which would otherwise drop the start entry itself.
    m_is_running = true;
    Note("start", "", {});
  }

  void Stop() override { m_is_running = false; }

  /// Nothing is ever held back.
  void Flush() override {}

  void SetDebugLog(bool enabled) override { m_logs = enabled; }
  void SetSharedPropertySource(Callback<EventValues()> source) override { m_shared_source = std::move(source); }

  void EnableAutoTracking(int auto_events) override {
    m_auto_events = auto_events;
    // Not at once: the game is still starting, and may not be ready to give its shared properties.
    Loop::Post(Action(this, &LocalProfileAnalytics::BeginAutoTracking));
  }

  void LogIn(const std::string& account_id) override { Note("login", account_id, {}); }
  void SetUser(const EventValues& properties) override { NoteEach("user", properties); }
  void SetUserOnce(const EventValues& properties) override { NoteEach("user_once", properties); }

  void Track(const std::string& name, const EventValues& properties) override {
    // Checked here as well as in `Note`, so that a stopped service does not ask the source for its
    // properties.
    if (!m_is_running) {
      return;
    }
    EventValues values;
    Guarded("Shared analytics properties", [&] { values = m_shared_source(); });
    // Written after the shared properties, so that the event's own win: a shared "level" of 3 and
    // an own one of 4 give 4.
    for (const auto& [key, value] : properties) {
      values[key] = value;
    }
    Note("event", name, values);
  }

 private:
  void BeginAutoTracking() {
    // `ClaimFirstStart` has to come last, because it leaves its marker behind. Asked earlier, it
    // would use up the only claim while the service is stopped or the flag is off. With flags of
    // 33 (1 + 32), a first run sends "app_install" and then "app_start", but no "app_end" later.
    if (m_is_running && (m_auto_events & kAppInstall) && ClaimFirstStart()) {
      Track("app_install", {});
    }
    // Set before the call below, which would otherwise return without opening the session.
    m_tracks_sessions = true;
    SetInSession(true);
  }

  void SetInSession(bool in_session) {
    // The exchange stores the new state and yields the old one; if they are equal nothing is sent,
    // so a quit during a pause does not end the session twice. Until tracking begins, the state is
    // not touched at all.
    if (!m_tracks_sessions || std::exchange(m_in_session, in_session) == in_session) {
      return;
    }
    if (m_auto_events & (in_session ? kAppStart : kAppEnd)) {
      Track(in_session ? "app_start" : "app_end", {});
    }
  }

  void NoteEach(const std::string& kind, const EventValues& properties) const {
    for (const auto& [name, value] : properties) {
      Note(kind, name, {{"value", value}});
    }
  }

  void Note(const std::string& kind, const std::string& name, const EventValues& values) const {
    // The common gate for start, login, user and event entries.
    if (!m_is_running) {
      return;
    }
    Journal::Events().Add("profile", kind, name, values);
    if (m_logs) {
      Log::Info("Profile analytics: " + kind + " " + name);
    }
  }

  Callback<EventValues()> m_shared_source;
  int m_auto_events = 0;
  bool m_is_running = false;
  bool m_tracks_sessions = false;
  bool m_in_session = false;
  bool m_logs = false;
};

}  // namespace

std::unique_ptr<ProfileAnalytics> ProfileAnalytics::MakeStandIn() {
  return std::make_unique<LocalProfileAnalytics>();
}

}  // namespace lh
