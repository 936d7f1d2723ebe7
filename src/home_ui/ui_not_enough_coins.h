#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Tells the player that coins are short, and offers a level to earn them.
class UINotEnoughCoins final : public UIWindow {
 public:
  static constexpr const char* kBlockBPicture = "c_coin_not_enough_b";

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  void Play();
};

/// Tells the player that every released level is finished, and when the next ones come.
class UIFinishAllStage final : public UIWindow {
 public:
  /// The day on which the next levels come, as the window writes it in the player's language.
  static std::string NextReleaseText();

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;
};

}  // namespace lh
