#pragma once

#include <array>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Image;
class Text;

/// Shows the goals of a level, with their full counts, while the board comes in; a tap ends the start wait. As it
/// hides, the level's panels come in.
class UIStageTarget final : public UIWindow {
 public:
  static constexpr int kGoalSlots = 4;
  /// The music fades out as the banner comes, and the start sound follows.
  static constexpr float kSoundFade = 0.5f;
  static constexpr float kSoundReturn = 0.2f;

  void RefreshTargetInfo();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void FitSides();

  Ref<Node> collectBoard;
  Ref<Node> timeRewardBoard;
  std::array<Ref<Text>, kGoalSlots> m_targetCountNum;
  std::array<Ref<Image>, kGoalSlots> m_collectImg;
};

}  // namespace lh
