#pragma once

#include <optional>

#include "framework/app/state.h"

namespace lh {

/// The first state. Behind the boot's loading bar it loads the common bundles and has the application finish its
/// set-up; then it makes every feature's manager, shows the title, and stays until the player presses play.
class StartState : public State {
 public:
  /// The title's bundle, which the application loads before it changes to this state.
  static constexpr const char* kLoginBundle = "ui/ui_login";

 private:
  void OnLoadComplete() override;
  void OnFirstLoadStart() override;
  void OnUnLoad() override;
  void OnLoadingUpdate() override;
  void OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) override;

  void SubscribeBundles();
  void LoadLanguage();
  bool IsMenuModeComplete();
  void ShowTitle();
  void OnTitleShown();
  static void InitAdjust();

  /// When the wait for the remote flags ends at the latest; none until it has begun.
  std::optional<float> m_flagDeadline;
};

}  // namespace lh
