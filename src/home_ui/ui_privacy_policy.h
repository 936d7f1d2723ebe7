#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;

/// The privacy policy and the terms, and in consent mode the player's agreement to the ads' use of data. Consent is
/// stored only by its own button: closing the window leaves it to be asked for another day.
class UIPrivacyPolicy final : public UIWindow {
 public:
  /// Says that consent was given; the ad networks hear it too.
  static constexpr std::string_view kConsentKey = "AdsGdpr";

  void SetPrivacyPolicy(bool isGdpr, const std::string& urlService, const std::string& urlPrivacy);

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void OnAccept();
  void OnClose();
  static void ClosePop();

  std::string urlService;
  std::string urlPrivacy;
  Ref<Button> buttonClose;
  bool isGdpr = false;
};

}  // namespace lh
