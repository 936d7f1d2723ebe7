#pragma once

#include <array>

#include "framework/ui/ui_window.h"

namespace lh {

/// A small window over the home that shows the quest task that moved on most, and hides by itself. Which task it is
/// to show next is kept outside the window: a level sets it, and no home window lives then.
class UIQuestProgress final : public UIWindow {
  // TODO(events): the window and its layout.
 public:
  /// The task to show next, or -1; -1 also takes every task's progress as shown.
  static void SetTaskIndex(int index);
  static int GetTaskIndex() { return m_taskIndex; }

 private:
  static inline int m_taskIndex = -1;
  /// The fill last shown for each task.
  static inline std::array<float, 3> m_taskLastProgress{};
  int m_tmp_taskIndex = -1;
};

}  // namespace lh
