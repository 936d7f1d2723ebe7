#include "platform/core/wall_clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace lh {
namespace {

struct Setting {
  DateTime utc;
  TimeSpan utc_offset;
};

std::optional<Setting> g_setting;
/// The stand-in server reads the clock, and moves a set one, from several threads.
std::atomic<int64_t> g_shift_ticks = 0;

DateTime MachineUtc() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::UnixEpoch() + TimeSpan(std::chrono::duration_cast<Ticks>(since_epoch).count());
}

TimeSpan UtcOffsetAt(DateTime utc) {
  if (g_setting) {
    return g_setting->utc_offset;
  }
  const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks() / kTicksPerSecond;
  std::tm local{};
  localtime_r(&seconds, &local);
  return TimeSpan(local.tm_gmtoff * kTicksPerSecond);
}

}  // namespace

DateTime WallClock::UtcNow() {
  return (g_setting ? g_setting->utc : MachineUtc()) + TimeSpan(g_shift_ticks);
}

DateTime WallClock::ToLocal(DateTime utc) {
  return DateTime(utc.Ticks()) + UtcOffsetAt(utc);
}

DateTime WallClock::ToUtc(DateTime local) {
  // The first guess may lie on the other side of a change to or from summer time.
  const DateTime guess = local - UtcOffsetAt(local);
  return (local - UtcOffsetAt(guess)).AsUtc();
}

void WallClock::Set(DateTime utc, TimeSpan utc_offset) {
  g_setting = Setting{utc.AsUtc(), utc_offset};
  g_shift_ticks = 0;
}

void WallClock::Advance(TimeSpan span) {
  g_shift_ticks += span.Ticks();
}

void WallClock::Tick(double seconds) {
  if (g_setting) {
    Advance(TimeSpan::FromSeconds(seconds));
  }
}

void WallClock::Reset() {
  g_setting.reset();
  g_shift_ticks = 0;
}

}  // namespace lh
