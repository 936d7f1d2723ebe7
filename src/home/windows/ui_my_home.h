#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The rooms of one chapter as cards; a card's button moves the player there.
// TODO(home): the window and its layout.
class UIMyHome final : public UIWindow {
 public:
  /// The next show plays the unlock of the room being decorated.
  void SetPlayUnlockAnimationTag(bool value) { m_playUnlockAnim = value; }
  void SetChapter(int chapterId) { m_currentChapter = chapterId; }

 private:
  bool m_playUnlockAnim = false;
  int m_currentChapter = 1;
};

}  // namespace lh
