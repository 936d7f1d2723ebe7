#include "platform/render/draw_list.h"

#include <algorithm>

namespace lh {

int DrawList::DrawCalls() const {
  return static_cast<int>(std::ranges::count_if(steps, [](const Step& step) {
    // Everything but a wipe or a change of masks draws.
    return !std::holds_alternative<Wipe>(step) && !std::holds_alternative<ForgetMasks>(step);
  }));
}

}  // namespace lh
