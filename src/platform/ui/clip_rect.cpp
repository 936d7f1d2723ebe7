/*
 * Ensures on attach that the node has a box to cut to.
 */
#include "platform/ui/clip_rect.h"

#include "platform/scene/node.h"
#include "platform/ui/box.h"

namespace lh {

void ClipRect::OnAttach() {
  GetNode()->GetOrAdd<Box>();
}

}  // namespace lh
