/*
 * Queues design events and sends them at a limited pace: `Update` lets one go when more than a
 * second has passed since the last, and `Flush` sends the rest at once, both just while `m_active`
 * is set. Resource events, progression events and dimensions skip the queue, so they can overtake
 * design events logged earlier.
 */
#include "shell/analytics/ga.h"

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "shell/analytics/once_list.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "GA";
constexpr std::string_view kOnceKey = "GAOnceKey";
constexpr std::string_view kFirstStartKey = "VersionTrack1";
constexpr float kSecondsBetweenEvents = 1;

}  // namespace

void GA::Init() {
  GameDebug::Log(kTag, "GAInit");
  DesignAnalytics::Get().Start(App::Skin().GA_Key, App::Skin().GA_Screct, App::Version());
  if (DB::GetInt(kFirstStartKey, 0) == 0) {
    DB::SetInt(kFirstStartKey, 1);
    DesignAnalytics::Get().AddDesignEvent("HackUser1");
  }
}

void GA::Update() {
  // The time changes just when an event goes out, so after a quiet spell of over a second the next
  // event leaves with the next update.
  if (!m_active || m_gaEvents.empty() || Time::Now() - m_updateTime <= kSecondsBetweenEvents) {
    return;
  }
  SendFirst();
  m_updateTime = Time::Now();
}

void GA::Flush() {
  while (m_active && !m_gaEvents.empty()) {
    SendFirst();
  }
}

void GA::SendFirst() {
  const GAEvent event = std::move(m_gaEvents.front());
  m_gaEvents.pop_front();
  if (event.step) {
    GameDebug::Log(kTag, "GAStep:" + ToText(*event.step));
  }
  DesignAnalytics::Get().AddDesignEvent(event.key, event.value);
}

void GA::LogEvent(std::string_view key) {
  m_gaEvents.push_back({.key = std::string(key)});
}

void GA::LogEvent(std::string_view key, float value) {
  m_gaEvents.push_back({.key = std::string(key), .value = value});
}

void GA::OnceOnlyEvent(std::string_view name, std::optional<float> value) {
  // Step events remember their names under this same key, so the two kinds should not share a
  // name.
  if (RememberOnce(kOnceKey, name)) {
    m_gaEvents.push_back({.key = "OnceEvent:Normal:" + std::string(name), .value = value});
  }
}

void GA::OnceOnlyStepEvent(std::string_view name) {
  ++m_onceProgress;
  if (RememberOnce(kOnceKey, name)) {
    // The step is padded to three digits: step 7 of the second opening gives
    // "OnceEvent:OpenApp2:Step:007:" and the name.
    const std::string key = Format("OnceEvent:OpenApp{0}:Step:{1:D3}:{2}", App::OpenAppCount, m_onceProgress, name);
    m_gaEvents.push_back({.key = key, .value = 1, .step = m_onceProgress});
  }
}

void GA::LogResource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                     std::string_view itemId) {
  DesignAnalytics::Get().AddResourceEvent(flow, std::string(currency), amount, std::string(itemType),
                                          std::string(itemId));
}

void GA::LogStage(ProgressionStatus status, const std::string& progression01, const std::string& progression02,
                  const std::string& progression03) {
  DesignAnalytics::Get().AddProgressionEvent(status, progression01, progression02, progression03);
}

void GA::SetDimensionOnce(int number, bool& isSet, const std::string& text) {
  // The caller keeps the flag, one for each dimension; while it is true, later texts are ignored.
  if (!std::exchange(isSet, true)) {
    DesignAnalytics::Get().SetDimension(number, text);
  }
}

}  // namespace lh
