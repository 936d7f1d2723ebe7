#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class Text;

/// The settings of the home: sound and music, the player's portrait and name, the version, signing in, and the ways
/// to the language and support windows.
class UISetting final : public UIWindow {
 public:
  /// The sprites of the two switches follow the application's switches.
  void RefreshBtn();
  void RefreshLoginButtons();
  /// The version, the content's version in brackets, and a dot for a player of high value.
  static std::string VersionLine();

  void OnClickGoogle();
  void OnClickApple();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void ToggleSound();
  void ToggleMusic();
  void OpenLanguages();
  void OpenContact();
  void OpenNameAndPortrait();
  void OpenDeveloperPanel();
  void Login(int platform, const std::string& source);
  void OnLoginSuccess(const std::string& source);
  void OnLoginFail();
  void Close();

  Ref<Button> m_soundBtn;
  Ref<Button> m_musicBtn;
  Ref<Image> m_soundImg;
  Ref<Image> m_musicImg;
  Ref<Image> Portrait;
  Ref<Image> PortraitBG;
  Ref<Text> version;
  Ref<Text> loginTip;
  Ref<Text> roomInfo;
  Ref<Text> UserName;
  Ref<Button> m_buttonGoogle;
  Ref<Button> m_buttonApple;
};

}  // namespace lh
