#pragma once

#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Node;
class Text;

/// The weekend treasure: how many levels are still to win for the chest, what it holds, and the weekend's time
/// left. Start opens the next level; over the level start it only goes back to it, and while other pop-ups of the
/// home wait it closes so that they come.
class UILevelTreasure final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  void ShowRewards();
  void Start();

  Ref<Button> closeBtn;
  Ref<Button> startBtn;
  Ref<Button> getBtn;
  Ref<Button> underBtn;
  /// One slot for each reward of the chest, with its count.
  std::vector<Ref<Node>> rewards;
  std::vector<Ref<Text>> rewardsCount;
  Ref<Text> time;
  Ref<Text> levelCount;
  Ref<Node> effectTrans;
};

}  // namespace lh
