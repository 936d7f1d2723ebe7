/*
 * Keeps the first switch node that wakes as the shared instance, reads its switches from the
 * node's attributes under the same names as the fields, and hands the time scale straight to the
 * scene clock.
 */
#include "shell/analytics/debug_switch.h"

#include "platform/scene/attributes.h"
#include "platform/scene/time.h"

namespace lh {

void DebugSwitch::OnWake() {
  if (!Instance) {
    Instance = this;
  }
}

float DebugSwitch::TimeScale() {
  return Time::Scale();
}

void DebugSwitch::SetTimeScale(float scale) {
  Time::SetScale(scale);
}

void DebugSwitch::Configure(const Attributes& attributes) {
  attributes.Read("TestNotice", TestNotice);
  attributes.Read("AutoPass", AutoPass);
  attributes.Read("AutoTest", AutoTest);
  attributes.Read("debugLT", debugLT);
  attributes.Read("OpenEndless", OpenEndless);
  attributes.Read("ShowThinkAnalyticsLog", ShowThinkAnalyticsLog);
}

}  // namespace lh
