#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The career chapters as a carousel of cards; entering one opens its rooms.
// TODO(home): the window and its layout.
class UIMyChapter final : public UIWindow {
 public:
  /// The next show plays the unlock of the chapter being decorated.
  void SetPlayUnlockAnimationTag(bool value) { m_playUnlockAnim = value; }
  bool NeedPlayUnlockAnim() const { return m_playUnlockAnim; }

 private:
  bool m_playUnlockAnim = false;
};

}  // namespace lh
