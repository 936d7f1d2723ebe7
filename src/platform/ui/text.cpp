/*
 * Joins two bases: `Graphic` supplies the colour and the box, `Lettering` the wording and the
 * drawing, and `Text` passes calls between them.
 */
#include "platform/ui/text.h"

#include "platform/ui/box.h"

namespace lh {

Text::Text(std::string text) {
  SetText(std::move(text));
  SetHitTarget(false);
}

void Text::Draw(Painter& painter, Color tint) const {
  DrawLettering(painter, GetColor(), tint);
}

void Text::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  ConfigureLettering(attributes);
}

Rect Text::Area() const {
  return GetBox()->LocalRect();
}

}  // namespace lh
