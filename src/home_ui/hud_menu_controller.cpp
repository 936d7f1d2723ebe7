/*
 * Collects a column's children as it wakes, and at OnPreshow caps how many stay active and lays
 * the column out again.
 */
#include "home_ui/hud_menu_controller.h"

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/layout.h"

namespace lh {

void HUDMenuController::Configure(const Attributes& attributes) {
  attributes.Read("maxCount", maxCount);
}

void HUDMenuController::OnWake() {
  for (const Ref<Node>& child : GetNode()->Children()) {
    icons.push_back(child);
  }
}

void HUDMenuController::OnPreshow() {
  totalCount = 0;
  for (const Ref<Node>& icon : icons) {
    if (!icon || !icon->IsActiveSelf()) {
      continue;
    }
    // With maxCount 5 and seven active icons, the first five are counted and the last two switched
    // off; icons already inactive take no place.
    if (totalCount < maxCount) {
      ++totalCount;
    } else {
      icon->SetActive(false);
    }
  }
  if (totalCount == maxCount) {
    for (const Ref<Node>& icon : icons) {
      if (icon) {
        icon->SetLocalScale(Vec3(kFullScale));
      }
    }
  }
  // The column closes up at once, not at the end of the frame.
  Layout::ArrangeNow(GetNode());
}

}  // namespace lh
