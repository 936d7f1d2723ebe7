/*
 * Implements the tween handle: settings and controls go through Edit to a shared Timeline, and a
 * process-wide list holds the timelines that are to run. Play puts a timeline on that list,
 * UpdateAll advances the ones marked playing and then drops those that are paused or ended. Since
 * the list shares ownership, a playing tween goes on after its last handle is gone.
 */
#include "platform/anim/tween.h"

#include <utility>

#include "platform/anim/timeline.h"

namespace lh {
namespace {

/// The timelines that were told to play, in that order. Paused and ended ones leave after the next update.
std::vector<std::shared_ptr<Timeline>>& Listed() {
  static std::vector<std::shared_ptr<Timeline>> listed;
  return listed;
}

/// True if the timeline is to leave the list.
bool Unlist(const std::shared_ptr<Timeline>& timeline) {
  if (!timeline->IsActive()) {
    timeline->End();
  }
  // The flag must match membership of the list, because Play trusts it when deciding whether to
  // add the timeline.
  timeline->listed = timeline->playing && timeline->IsActive();
  return !timeline->listed;
}

}  // namespace

/// Keeps the timeline alive on its own, since a callback may overwrite or destroy this very handle.
template <class Change>
Tween Tween::Edit(Change change) const {
  Tween self = *this;
  // On an empty or ended handle the change is skipped, yet the handle is still returned, so a
  // chain of calls carries on.
  if (IsActive()) {
    change(*self.m_timeline);
  }
  return self;
}

Tween Tween::Make(Bond owner, float seconds, Callback<Writer()> begin) {
  Tween tween;
  tween.m_timeline = std::make_shared<Timeline>(owner, seconds, std::move(begin));
  return tween;
}

Tween Tween::Sequence() {
  return Make(Bond(), 0, nullptr).With(Ease::Linear);
}

Tween Tween::Then(const Tween& next) const {
  return Edit([&](Timeline& timeline) { timeline.AppendPart(next.m_timeline); });
}

Tween Tween::Alongside(const Tween& other) const {
  return Edit([&](Timeline& timeline) { timeline.JoinPart(other.m_timeline); });
}

Tween Tween::Wait(float seconds) const {
  return Edit([&](Timeline& timeline) { timeline.Lengthen(seconds); });
}

Tween Tween::With(Ease ease) const {
  return Edit([&](Timeline& timeline) {
    timeline.ease = ease;
    // An ease drops an earlier curve, while setting a curve leaves the ease as it was.
    timeline.curve.reset();
  });
}

Tween Tween::With(Curve curve) const {
  return Edit([&](Timeline& timeline) { timeline.curve = std::move(curve); });
}

Tween Tween::Delay(float seconds) const {
  // Negative delays become 0, and so does NaN, since it fails the comparison.
  return Edit([&](Timeline& timeline) { timeline.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::Loops(int runs, Repeat repeat) const {
  return Edit([&](Timeline& timeline) {
    // Negative counts pass through unchanged, which lets kEndless (-1) reach the timeline.
    timeline.runs = runs == 0 ? 1 : runs;
    timeline.repeat = repeat;
  });
}

Tween Tween::OnStart(Action action) const {
  return Edit([&](Timeline& timeline) { timeline.on_start = std::move(action); });
}

Tween Tween::OnUpdate(Action action) const {
  return Edit([&](Timeline& timeline) { timeline.on_update = std::move(action); });
}

Tween Tween::OnComplete(Action action) const {
  return Edit([&](Timeline& timeline) { timeline.on_complete = std::move(action); });
}

Tween Tween::Play() const {
  return Edit([this](Timeline& timeline) {
    // A part of a sequence is not marked playing and stays off the list, so UpdateAll does not
    // advance it directly.
    timeline.playing = !timeline.IsPart();
    // After Pause and Play within one frame the timeline is still listed, and a second entry would
    // advance it twice per update.
    if (timeline.playing && !std::exchange(timeline.listed, true)) {
      Listed().push_back(m_timeline);
    }
  });
}

void Tween::Pause() const {
  // The next update takes it off the list and gives up that share of ownership, so keep a handle
  // to resume it.
  Edit([](Timeline& timeline) { timeline.playing = false; });
}

void Tween::Kill() const {
  Edit([](Timeline& timeline) { timeline.End(); });
}

void Tween::Complete() const {
  Edit([](Timeline& timeline) { timeline.Complete(); });
}

bool Tween::IsActive() const {
  return m_timeline && m_timeline->IsActive();
}

bool Tween::IsPlaying() const {
  return IsActive() && m_timeline->playing;
}

bool Tween::IsComplete() const {
  return m_timeline && m_timeline->IsComplete();
}

bool Tween::IsEndless() const {
  return m_timeline && m_timeline->IsEndless();
}

void Tween::UpdateAll(float seconds) {
  // A snapshot: what a callback starts takes its first step in the next frame.
  for (const std::shared_ptr<Timeline>& timeline : std::vector(Listed())) {
    // Tested at each turn, since a callback earlier in this pass may have paused this one.
    if (timeline->playing) {
      timeline->Advance(seconds);
    }
  }
  std::erase_if(Listed(), Unlist);
}

void Tween::KillAll() {
  // The list is emptied before the first End, so the loop walks a vector that nothing else can
  // change.
  for (const std::shared_ptr<Timeline>& timeline : std::exchange(Listed(), {})) {
    timeline->End();
  }
}

}  // namespace lh
