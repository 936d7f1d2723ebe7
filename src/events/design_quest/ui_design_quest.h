#pragma once

#include <array>

#include "events/design_quest/design_quest_manager.h"
#include "framework/message_center.h"
#include "framework/ui/ui_window.h"

namespace lh {

class Button;
class Image;
class Particles;
class Text;

/// The day's three quest tasks, easy, normal and hard, each on a board with its progress and its reward, the time
/// left today, and a Play button. On showing, a board whose task moved on since it was last seen fills up to where
/// it stands; a task that reached its target pays here, once, and its reward is shown when its board has played.
class UIDesignQuest final : public UIWindow {
 public:
  static constexpr int kBoards = DesignQuestManager::kPlaces;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;
  void OnBackKey() override;
  void OnHideOver() override;

 private:
  /// One task's board: what the task asks, how far it is, what it pays, and whether it has paid.
  class TaskBoard {
   public:
    void Bind(UIDesignQuest& window, Ref<Node> root, int index);
    void RefreshData();
    /// The fill grows from where it stood to the task's progress, with the effect; `then` runs at the end.
    void PlayFill(Action then);
    bool ProgressMoved() const;
    /// A task drawn anew fills from empty.
    void ForgetFill() { m_lastProgress = 0; }
    void PlayRewardTaken(Action then);
    int Index() const { return m_index; }

   private:
    Ref<Text> m_textTips;
    Ref<Image> m_imageIcon;
    Ref<Image> m_imageProgress;
    Ref<Image> m_imageReward;
    Ref<Text> m_textProgress;
    Ref<Text> m_textRewardCount;
    Ref<Node> m_complete;
    Ref<Particles> m_progressEffect;
    int m_index = 0;
    /// The fill the board showed last, from 0 to 1.
    float m_lastProgress = 0;
    Bond m_owner;
  };

  void OnTaskChange(const MessageCenter::Values& values);
  void RefreshBoards();
  void PlayBoards();
  void PayTask(TaskBoard& board, bool first);
  void ShowRewards();
  static void LogFinished(int index);

  Ref<Button> m_buttonClose;
  Ref<Button> m_buttonClaim;
  Ref<Text> m_textTimeCount;
  std::array<TaskBoard, kBoards> m_taskBoards;
};

}  // namespace lh
