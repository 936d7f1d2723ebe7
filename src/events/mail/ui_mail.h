#pragma once

#include <memory>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class RewardCells;
class Text;

/// Shows the mail that waits, one letter at a time: a plain letter, or one with rewards to collect. Closing it by
/// either button or the back key marks the letter and credits its rewards, once a showing; the reward window then
/// takes its place.
class UIMail final : public UIWindow {
 public:
  UIMail();
  ~UIMail() override;

  /// Set in the layout: show the letter already current instead of the next one of the queue.
  bool popImmediately = false;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnBackKey() override;

 private:
  void ShowPlain();
  void ShowRewards();
  void Collect();

  Ref<Text> m_normalTitle;
  Ref<Text> m_rewardTitle;
  Ref<Text> m_normalTip;
  Ref<Text> m_rewardTip;
  Ref<Node> m_normalBoard;
  Ref<Node> m_rewardBoard;
  std::unique_ptr<RewardCells> m_cells;
  bool m_hasLetter = false;
  bool m_closing = false;
};

}  // namespace lh
