/*
 * Copies attributes into the settings and checks the values that the emitter relies on later. The
 * helpers refuse negative numbers and empty lists, because the emitter picks from the lists and
 * interpolates between their entries without testing their size.
 */
#include "platform/render/particle_settings.h"

#include <sstream>

#include "platform/scene/attributes.h"

namespace lh {
namespace {

void ReadColors(const Attributes& attributes, std::string_view name, std::vector<Color>& target) {
  const std::optional<std::string> text = attributes.Text(name);
  if (!text) {
    return;
  }
  // A given list replaces the default white instead of adding to it. Without the attribute, the
  // list stays as it was.
  target.clear();
  std::istringstream words(*text);
  for (std::string word; words >> word;) {
    const std::optional<Color> color = Color::Parse(word);
    if (!color) {
      attributes.Reject(name, "a list of colours");
    }
    // Relies on `Reject` not returning, since a word that fails to parse leaves `color` empty.
    target.push_back(*color);
  }
  // Text without words never enters the loop. An empty list would make `Spawn` take a remainder by
  // 0.
  if (target.empty()) {
    attributes.Reject(name, "at least one colour");
  }
}

// An empty list must not get through: `Sample` takes the size less 1, which would wrap around.
void ReadFactors(const Attributes& attributes, std::string_view name, std::vector<float>& target) {
  if (attributes.Read(name, target) && target.empty()) {
    attributes.Reject(name, "at least one number");
  }
}

template <class T>
void ReadNotNegative(const Attributes& attributes, std::string_view name, T& target) {
  if (attributes.Read(name, target) && target < 0) {
    attributes.Reject(name, "0 or more");
  }
}

}  // namespace

void ParticleSettings::Read(const Attributes& attributes) {
  attributes.Read("autoplay", autoplay);
  ReadNotNegative(attributes, "delay", delay);
  ReadNotNegative(attributes, "duration", duration);
  attributes.Read("loop", loop);
  ReadNotNegative(attributes, "count", count);
  ReadNotNegative(attributes, "rate", rate);
  // Progress is age divided by life, so even the smaller end of the range must be positive: "0 2"
  // is refused.
  if (attributes.Read("life", life) && std::min(life.x, life.y) <= 0) {
    attributes.Reject("life", "more than 0");
  }

  attributes.Read("shape", shape, {{"circle", ParticleShape::Circle}, {"rectangle", ParticleShape::Rectangle}});
  attributes.Read("area", area);
  attributes.Read("trailing", trailing);

  attributes.Read("speed", speed);
  attributes.Read("direction", direction);
  attributes.Read("outward", outward);
  attributes.Read("gravity", gravity);
  ReadNotNegative(attributes, "drag", drag);
  attributes.Read("angle", angle);
  attributes.Read("spin", spin);
  attributes.Read("aligned", aligned);
  attributes.Read("flutter", flutter);

  attributes.Read("sprite", sprite);
  attributes.Read("blend", blend, {{"normal", Blend::Normal}, {"additive", Blend::Additive}});
  attributes.Read("size", size);
  ReadColors(attributes, "color", color);
  ReadColors(attributes, "tint", tint);
  ReadFactors(attributes, "alpha", alpha);
  ReadFactors(attributes, "grow", grow);
}

}  // namespace lh
