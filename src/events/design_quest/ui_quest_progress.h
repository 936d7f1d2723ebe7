#pragma once

#include <array>

#include "framework/message_center.h"
#include "framework/ui/ui_window.h"

namespace lh {

class Button;
class Image;
class Text;

/// A small window over the home that shows the quest task that moved on most, fills its bar up to where the task now
/// stands, and hides by itself. Which task it shows next, and the fill it last showed of each, are kept outside the
/// window: a level sets them, and no home window lives then.
class UIQuestProgress final : public UIWindow {
 public:
  /// The task to show next, or -1; -1 also takes every task's progress as shown.
  static void SetTaskIndex(int index);
  static int GetTaskIndex() { return m_taskIndex; }
  /// The listener of "ON_QUEST_TASK_CHANGE": a task drawn anew fills from empty the next time it is shown.
  static void OnTaskChange(const MessageCenter::Values& values);
  /// The place that "ON_QUEST_TASK_CHANGE" names, or -1 for a message that names none.
  static int ChangedTask(const MessageCenter::Values& values);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;

 private:
  /// Hides as it was shown: plainly over the home, or as a pop-up when it was opened as one.
  void HideSelf();

  static inline int m_taskIndex = -1;
  static inline std::array<float, 3> m_taskLastProgress{};

  Ref<Button> m_buttonClose;
  Ref<Text> m_textQuest;
  Ref<Text> m_textTimeCount;
  Ref<Text> m_textProgress;
  Ref<Image> m_imageProgress;
  Ref<Image> m_imageIcon;
  /// The task it shows now.
  int m_tmp_taskIndex = -1;
};

}  // namespace lh
