#include "platform/render/paper_filter.h"

#include <cmath>

#include "platform/scene/attributes.h"
#include "platform/scene/time.h"

namespace lh {

void PaperFilter::Configure(const Attributes& attributes) {
  attributes.Read("pencilSize", settings.pencilSize);
  attributes.Read("pencilCorrection", settings.pencilCorrection);
  attributes.Read("intensity", settings.intensity);
  attributes.Read("animationSpeed", settings.animationSpeed);
  attributes.Read("cornerLoss", settings.cornerLoss);
  attributes.Read("fadeToBack", settings.fadeToBack);
  attributes.Read("blend", settings.blend);
  attributes.Read("paper", settings.paper);
  attributes.Read("back", settings.back);
  attributes.Read("ink", settings.ink);
}

void PaperFilter::Update() {
  // The drawing takes whole steps of the phase, so that the strokes jump from one hand-drawn pose to the next rather
  // than slide; it repeats after this many.
  constexpr float kPoses = 64;
  settings.phase = std::fmod(settings.phase + settings.animationSpeed * Time::Delta(), kPoses);
}

}  // namespace lh
