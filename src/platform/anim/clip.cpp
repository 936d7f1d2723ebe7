/*
 * Reads and writes clips as JSON, refuses malformed ones, and works out which cues a stretch of
 * time passes.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lh {
namespace {

bool IsWellFormed(const Clip::Track& track) {
  return track.channel >= Clip::Channel::X && track.channel <= Clip::Channel::Sprite && !track.curve.keys.empty() &&
         std::ranges::is_sorted(track.curve.keys, {}, &Curve::Key::time) &&
         (track.channel != Clip::Channel::Sprite || !track.sprites.empty());
}

}  // namespace

std::shared_ptr<Clip> Clip::Decode(std::string_view bytes) {
  auto clip = std::make_shared<Clip>();
  ReadJsonText(bytes, *clip);
  // The test for a finite length is needed because NaN would slip through the comparison.
  if (!std::isfinite(clip->length) || clip->length < kShortest || !std::ranges::all_of(clip->tracks, IsWellFormed)) {
    throw std::runtime_error("the clip has no length, or a malformed track");
  }
  return clip;
}

std::string Clip::Encode() const {
  return ToJsonText(*this);
}

std::vector<std::string> Clip::CuesBetween(double from, double to) const {
  std::vector<std::string> names;
  const bool repeats = wrap != Wrap::Clamp;
  const double period = std::max(length, kShortest) * (wrap == Wrap::PingPong ? 2 : 1);
  const double last_round = repeats ? std::floor(to / period) : 0;
  // The search starts a round early, since a cue at the very end of a round falls on the start of
  // the next. With a loop of length 2, from 2 to 2.1 begins at round 0 and finds the cue at 2.
  // PingPong counts there and back as one round, so its cues come on the way out.
  for (double round = repeats ? std::max(std::floor(from / period) - 1, 0.0) : 0; round <= last_round; ++round) {
    for (const Cue& cue : cues) {
      const double time = round * period + cue.time;
      if (time >= from && time < to) {
        names.push_back(cue.name);
      }
    }
  }
  return names;
}

}  // namespace lh
