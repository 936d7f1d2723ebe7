#include "platform/render/draw_list.h"

#include <algorithm>

namespace lh {

int DrawList::DrawCalls() const {
  return static_cast<int>(std::ranges::count_if(steps, [](const Step& step) {
    return std::holds_alternative<Triangles>(step) || std::holds_alternative<ShockWave::Ring>(step);
  }));
}

}  // namespace lh
