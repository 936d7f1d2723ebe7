/*
 * Counts frames over half-second periods of real time and writes the rate to the text while
 * `ShowFPS` is on; while it is off, each frame restarts the period, so that counting begins
 * afresh.
 */
#include "framework/util/frame_update.h"

#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/scene/attributes.h"
#include "platform/scene/loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

constexpr int kPeriodsPerSecond = 2;
constexpr double kMeasurePeriod = 1.0 / kPeriodsPerSecond;

}  // namespace

void FrameUpdate::Configure(const Attributes& attributes) {
  attributes.Read("FPS", FPS);
}

void FrameUpdate::OnWake() {
  Loop::SetTargetFrameRate(FPS);
  BeginPeriod(Time::PreciseReal());
  m_Text = Scene::Find("TextFPS")->Get<Text>();
  AppExtensions::SetActive(m_Text, false);
}

void FrameUpdate::Update() {
  AppExtensions::SetActive(m_Text, ShowFPS);
  const double now = Time::PreciseReal();
  if (!ShowFPS) {
    BeginPeriod(now);
    return;
  }
  ++m_FpsAccumulator;
  if (now > m_FpsNextPeriod) {
    // 30 frames in a half-second period read as 60.
    m_Text->SetText(Format("{0} FPS {1}", m_FpsAccumulator * kPeriodsPerSecond, Loop::TargetFrameRate()));
    // Periods that a stall has skipped are not made up for: each would be reported as a single frame.
    BeginPeriod(now - m_FpsNextPeriod < kMeasurePeriod ? m_FpsNextPeriod : now);
  }
}

void FrameUpdate::BeginPeriod(double start) {
  m_FpsAccumulator = 0;
  m_FpsNextPeriod = start + kMeasurePeriod;
}

}  // namespace lh
