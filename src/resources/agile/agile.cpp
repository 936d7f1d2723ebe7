/*
 * Answers questions about animation steps: whether one is worth playing, which kinds of tweener
 * can run and how long it takes. The answers come from two things that are set apart from each
 * other, the `use` flags read with the step and the tweeners bound to it later by `FillData`. Bind
 * first, since an unbound kind adds no time and cannot play.
 */
#include "resources/agile/agile.h"

#include <algorithm>
#include <utility>

#include "resources/agile/agile_db.h"

namespace lh {
namespace {

bool HasEffect(const TweenerData* tweener) {
  return tweener && !tweener->IsEmpty();
}

bool CanPlay(bool isUsed, const TweenerData* tweener) {
  return isUsed && tweener && !tweener->hanging;
}

/// The largest measure among the tweeners that the step uses, or 0.
template <class Measure>
float Largest(const AnimationData& step, Measure measure) {
  // Pairs each flag with its tweener, since either can be there without the other; a kind counts
  // only with both.
  const std::pair<bool, const TweenerData*> kinds[] = {{step.useAlpha, step.alphaData.get()},
                                                       {step.useColor, step.colorData.get()},
                                                       {step.usePos, step.posData.get()},
                                                       {step.useRotation, step.rotateData.get()},
                                                       {step.useScale, step.scaleData.get()}};
  float largest = 0;
  for (const auto& [isUsed, tweener] : kinds) {
    if (isUsed && tweener) {
      largest = std::max(largest, measure(*tweener));
    }
  }
  return largest;
}

}  // namespace

void AnimationData::FillData() {
  // Needs a loaded `AgileDB`, as the instance is empty before that.
  AgileDB::Instance()->FillTweenerData(*this);
}

bool AnimationData::Valid() const {
  // With all five flags off nothing would run, so bound tweeners are not even looked at.
  if (!useAlpha && !usePos && !useRotation && !useScale && !useColor) {
    return false;
  }
  // Only a step that has a position tweener is looked at any closer.
  return !posData || HasEffect(posData.get()) || HasEffect(scaleData.get()) || HasEffect(alphaData.get()) ||
         HasEffect(rotateData.get()) || HasEffect(colorData.get());
}

float AnimationData::GetMaxPlayTime() const {
  return Largest(*this, [](const TweenerData& tweener) { return tweener.duration; });
}

float AnimationData::GetMaxDelyTime() const {
  return Largest(*this, [](const TweenerData& tweener) { return tweener.dely; });
}

float AnimationData::GetMaxTime(bool skiploop) const {
  return Largest(*this, [skiploop](const TweenerData& tweener) {
    // Delay and duration are added per tweener, before the largest is taken. With a move of delay
    // 0.5 and duration 1, and a fade of delay 1 and duration 0.2, the result is max(1.5, 1.2) =
    // 1.5, not the 2 that the longest delay plus the longest duration would give. If the move
    // loops and `skiploop` is set, it is max(0.5, 1.2) = 1.2.
    return skiploop && tweener.type == Style::Loop ? tweener.dely : tweener.dely + tweener.duration;
  });
}

bool AgileData::CanPlayPos() const {
  return CanPlay(usePos, posData.get());
}

bool AgileData::CanPlayScale() const {
  return CanPlay(useScale, scaleData.get());
}

bool AgileData::CanPlayRotate() const {
  return CanPlay(useRotation, rotateData.get());
}

bool AgileData::CanPlayAlpha() const {
  return CanPlay(useAlpha, alphaData.get());
}

bool AgileData::CanPlayColor() const {
  return CanPlay(useColor, colorData.get());
}

std::shared_ptr<AgileData> Agile::GetData(std::string_view stepName) const {
  // The search reads the name through each pointer, so the list must hold no null;
  // `AgileDB::FillTweenerData` takes those out after loading.
  const auto found = std::ranges::find(datas, stepName, &AgileData::name);
  return found == datas.end() ? nullptr : *found;
}

}  // namespace lh
