/*
 * Finds out what kind of network there is and how quickly it answers. `DetectNet` queues one
 * `PingNet` routine per site. A reply that arrives while `m_pingState` is `Dectect` sets the state
 * and the duration behind `GetNetQuality`; other replies only report their own time and refresh
 * the last stamp. Both time stamps use 0 for "none", and `DetectNet` reads them to tell whether a
 * probe is due.
 */
#include <utility>

#include "framework/app/app.h"
#include "platform/core/format.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

constexpr float kProbeExpirySeconds = 30;
constexpr float kProbeIntervalSeconds = 300;

struct PingSite {
  std::string_view setting;
  std::string_view tag;
};

/// Unless the settings name a site, the game's own server stands in for it.
constexpr PingSite kPingSites[] = {{"ping.first", "google"}, {"ping.second", "fb"}, {"ping.third", "ads"}};

/// The longest first reply, in seconds, for each quality.
constexpr std::pair<float, App::NetQuality> kQualities[] = {
    {0, App::NetQuality::None}, {3, App::NetQuality::Good}, {5, App::NetQuality::Normal}, {10, App::NetQuality::Slow}};

/// Now, but never 0, which stands for no time at all.
float TimeStamp() {
  constexpr float kNudge = 0.0001f;
  return Time::Real() + kNudge;
}

/// A site may well be blocked or drop the connection while the network is there.
bool IsReply(const HttpTransfer& ping) {
  return ping.Succeeded() || (ping.Result() == HttpResult::ConnectionError && Http::IsReachable());
}

App::NetState ReachableState() {
  switch (Http::GetReachability()) {
    case Reachability::CarrierData:
      return App::NetState::Mobile;
    case Reachability::LocalNetwork:
      return App::NetState::Wifi;
    default:
      return App::NetState::Dectect;
  }
}

}  // namespace

App::NetQuality App::GetNetQuality() const {
  // The bounds rise, so the first that holds decides: 4 seconds is over 3 but within 5, which
  // gives `Normal`. Before a reply the duration is 0, which gives `None`.
  for (const auto& [longest, quality] : kQualities) {
    if (m_pingDuration <= longest) {
      return quality;
    }
  }
  return NetQuality::VerySlow;
}

void App::DetectNet() {
  // Without this, a probe that got no reply would block later ones for good.
  if (m_startPingTime > 0 && Time::Real() - m_startPingTime > kProbeExpirySeconds) {
    m_startPingTime = 0;
  }
  const bool hasRecentReply = m_lastPingTime != 0 && Time::Real() - m_lastPingTime <= kProbeIntervalSeconds;
  if (m_startPingTime > 0 || hasRecentReply) {
    return;
  }
  m_pingState = NetState::Dectect;
  m_startPingTime = TimeStamp();
  for (const PingSite& site : kPingSites) {
    const std::string standIn = Format("{0}/ping/{1}", Http::kServerAddress, site.tag);
    StartCoroutineWork(PingNet(Settings::Get(site.setting, standIn), std::string(site.tag)));
  }
}

// The strings are taken by value so that they live in the coroutine's frame while it waits.
Routine App::PingNet(std::string url, std::string pingTag) {
  if (m_pingState != NetState::Dectect) {
    co_return;
  }
  const float sentAt = TimeStamp();
  const std::shared_ptr<HttpTransfer> ping = Http::Get(url);
  co_await Wait::For(ping);
  if (IsReply(*ping)) {
    OnPingReply(pingTag, sentAt);
  }
}

void App::OnPingReply(const std::string& pingTag, float sentAt) {
  if (m_pingState == NetState::Dectect) {
    m_pingDuration = Time::Real() - m_startPingTime;
    m_startPingTime = 0;
    m_pingState = ReachableState();
    m_netState = m_pingState;
    OnConnectNet(m_netState, m_lastPingTime == 0);
  }
  OnPing(m_netState, pingTag, Time::Real() - sentAt);
  // Written last, because `OnConnectNet` above is told from the old 0 that this is the run's first
  // reply.
  m_lastPingTime = TimeStamp();
}

}  // namespace lh
