#include "platform/anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"

namespace lh {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

/// Thirty steps of a sixtieth must make half a second, whichever way they were rounded.
constexpr double kRoundingSlack = 1e-5;

/// Game code that throws is not called again, and the tween goes on: somebody may be waiting for it to complete.
template <class Function, class... Args>
void CallOrDrop(Function& function, Args... args) {
  if (!Guarded("Tween", [&] { function(args...); })) {
    function = nullptr;
  }
}

}  // namespace

Timeline::Timeline(Bond owner, float seconds, Callback<Tween::Writer()> begin)
    : m_owner(owner), m_run_length(seconds > 0 ? seconds : 0), m_begin(std::move(begin)) {}

void Timeline::AddPart(double start, const std::shared_ptr<Timeline>& part) {
  if (!part) {
    return;
  }
  if (m_begin || part.get() == this || part->IsEndless() || part->listed || part->m_is_part) {
    throw std::logic_error("Only a sequence takes tweens, and only finite ones that are not in use");
  }
  part->m_is_part = true;
  m_parts.push_back({start, part});
  m_run_length = std::max(m_run_length, start + part->delay + part->Length());
}

void Timeline::AppendPart(const std::shared_ptr<Timeline>& part) {
  m_last_append = m_run_length;
  JoinPart(part);
}

void Timeline::Advance(double seconds) {
  m_elapsed += seconds;
  Seek(m_elapsed);
}

void Timeline::Complete() {
  if (!IsEndless()) {
    Seek(kForever);
  }
  End();
}

/// Lets go of everything captured, which often includes a handle to this very timeline.
void Timeline::End() {
  m_ended = true;
  m_begin = nullptr;
  m_writer = nullptr;
  on_start = nullptr;
  on_update = nullptr;
  on_complete = nullptr;
  for (const Part& part : std::exchange(m_parts, {})) {
    part.timeline->End();
  }
}

bool Timeline::IsActive() const {
  return !m_ended && HasItsTargets();
}

bool Timeline::HasItsTargets() const {
  return m_owner.Holds() &&
         std::ranges::all_of(m_parts, [](const Part& part) { return part.timeline->HasItsTargets(); });
}

double Timeline::Length() const {
  return IsEndless() ? kForever : m_run_length * runs;
}

/// Any call out may end the timeline or destroy its target, so it is checked again after each.
void Timeline::Seek(double time) {
  const double since_delay = time - delay;
  if (since_delay < -kRoundingSlack) {
    Rewind();
    return;
  }
  const double position = since_delay + kRoundingSlack >= Length() ? Length() : std::max(since_delay, 0.0);
  if (position == m_position || !IsActive()) {
    return;
  }
  Start();
  Show(position);
  if (IsActive()) {
    CallOrDrop(on_update);
  }
  if (position == Length() && IsActive()) {
    Finish();
  }
}

void Timeline::Start() {
  if (!std::exchange(m_started, true)) {
    CallOrDrop(on_start);
  }
  if (m_begin && IsActive()) {
    Guarded("Tween", [this] { m_writer = std::exchange(m_begin, nullptr)(); });
  }
}

void Timeline::Show(double position) {
  m_position = position;
  if (position == Length() || m_run_length == 0) {
    ShowRun(std::max(runs - 1, 0), 1);
    return;
  }
  const double run = std::floor(position / m_run_length);
  ShowRun(static_cast<int64_t>(run), position / m_run_length - run);
}

void Timeline::ShowRun(int64_t run, double progress) {
  const bool ping_pong = repeat == Tween::Repeat::PingPong;
  if (run > m_run) {
    // However long the frame, the parts finish the run they were in.
    SeekParts(ping_pong && m_run % 2 == 1 ? 0 : kForever);
    if (!ping_pong) {
      SeekParts(-kForever);
    }
  }
  m_run = run;
  const auto forward = static_cast<float>(ping_pong && run % 2 == 1 ? 1 - progress : progress);
  const float share = curve ? curve->Evaluate(forward) : Eased(ease, forward);
  SeekParts(share >= 1 ? kForever : share * m_run_length);
  if (IsActive()) {
    CallOrDrop(m_writer, share);
  }
}

/// Going back in time the parts are taken last to first, so that the earliest has the last word.
void Timeline::SeekParts(double time) {
  std::vector<Part> parts = m_parts;
  if (time < std::exchange(m_parts_time, time)) {
    std::ranges::reverse(parts);
  }
  for (const Part& part : parts) {
    if (IsActive()) {
      part.timeline->Seek(time - part.start);
    }
  }
}

void Timeline::Rewind() {
  if (m_position && IsActive()) {
    m_position.reset();
    ShowRun(0, 0);
    SeekParts(-kForever);
  }
}

/// A part stays ready for its sequence's next run.
void Timeline::Finish() {
  Action completion = on_complete;
  if (!m_is_part) {
    m_complete = true;
    End();
  }
  CallOrDrop(completion);
}

}  // namespace lh
