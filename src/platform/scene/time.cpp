/*
 * Holds the clocks in one shared record that `Advance` moves and the getters read.
 */
#include "platform/scene/time.h"

#include <algorithm>

namespace lh {
namespace {

struct Clocks {
  // Totals are doubles, so that small frame steps still add up after a long run.
  double game = 0;
  double real = 0;
  float delta = 0;
  float unscaled_delta = 0;
  float scale = 1;
  int64_t frames = 0;
};

constinit Clocks g_clocks;

}  // namespace

float Time::Now() {
  return static_cast<float>(g_clocks.game);
}

double Time::PreciseNow() {
  return g_clocks.game;
}

float Time::Delta() {
  return g_clocks.delta;
}

float Time::UnscaledDelta() {
  return g_clocks.unscaled_delta;
}

float Time::Real() {
  return static_cast<float>(g_clocks.real);
}

double Time::PreciseReal() {
  return g_clocks.real;
}

int64_t Time::FrameCount() {
  return g_clocks.frames;
}

float Time::Scale() {
  return g_clocks.scale;
}

void Time::SetScale(float scale) {
  // A negative scale becomes 0, which stops game time rather than running it backwards.
  g_clocks.scale = std::max(0.0f, scale);
}

void Time::Advance(double real_seconds) {
  // The cap comes before the scale: at scale 2, a stall of 1 second adds 1 to real time and 2/3 to
  // game time.
  const double step = std::min<double>(real_seconds, kLongestDelta);
  g_clocks.real += real_seconds;
  g_clocks.game += step * g_clocks.scale;
  g_clocks.unscaled_delta = static_cast<float>(step);
  g_clocks.delta = static_cast<float>(step * g_clocks.scale);
  ++g_clocks.frames;
}

}  // namespace lh
