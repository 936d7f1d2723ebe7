#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/design_analytics.h"

namespace lh {

/// The door to the design analytics service. Design events, such as "Resources:Get:TotalCoins", wait in a queue and
/// leave one a second once the service is active; resource and progression events go out at once. At a quit the
/// queue goes out whole.
class GA {
 public:
  static void Init();
  /// Sends the next event that is due.
  static void Update();
  /// Sends every waiting event now, once the service is active: the game is about to quit.
  static void Flush();

  static bool Active() { return m_active; }
  static void SetActive(bool active) { m_active = active; }

  static void LogEvent(std::string_view key);
  static void LogEvent(std::string_view key, float value);
  static void LogEvent(std::string_view key, int value) { LogEvent(key, static_cast<float>(value)); }

  /// Once on this device.
  static void OnceOnlyEvent(std::string_view name, std::optional<float> value = {});
  /// The same for a step of the first run's funnel. Steps are numbered by the calls of this run, refused ones too.
  static void OnceOnlyStepEvent(std::string_view name);

  static void LogResource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId);
  static void LogStage(ProgressionStatus status, const std::string& progression01,
                       const std::string& progression02 = {}, const std::string& progression03 = {});

  /// Only the first call of each counts in a run.
  static void Dimension1(const std::string& text) { SetDimensionOnce(1, m_setD1, text); }
  static void Dimension2(const std::string& text) { SetDimensionOnce(2, m_setD2, text); }
  static void Dimension3(const std::string& text) { SetDimensionOnce(3, m_setD3, text); }

 private:
  struct GAEvent {
    std::string key;
    std::optional<float> value;
    std::optional<int> step;
  };

  static void SetDimensionOnce(int number, bool& isSet, const std::string& text);
  static void SendFirst();

  static inline bool m_active = false;
  static inline std::deque<GAEvent> m_gaEvents;
  static inline int m_onceProgress = 0;
  static inline bool m_setD1 = false;
  static inline bool m_setD2 = false;
  static inline bool m_setD3 = false;
  static inline float m_updateTime = 0;
};

}  // namespace lh
