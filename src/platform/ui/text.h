#pragma once

#include "platform/render/text/lettering.h"
#include "platform/ui/graphic.h"

namespace lh {

/// A text in a box of the interface. `Lettering` has its wording, style and measures, and lists the attributes that it
/// takes besides those of `Graphic`.
class Text final : public Graphic, public Lettering {
 public:
  explicit Text(std::string text = {});

  void Draw(Painter& painter, Color tint) const override;
  void Configure(const Attributes& attributes) override;

 private:
  Rect Area() const override;
};

}  // namespace lh
