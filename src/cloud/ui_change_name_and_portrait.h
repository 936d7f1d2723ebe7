#pragma once

#include <string>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class InputField;
class Node;

/// The player's profile as others see it: a name, one of ten portraits and one of four frames, chosen here and kept
/// only when saved. A player signed in with a social account has the name and picture of that account, and chooses the
/// frame alone.
class UIChangeNameAndPortrait final : public UIWindow {
 public:
  /// 1 to 10; ignored while a social sign-in is in place.
  void SetSelectedAvatar(int id);
  /// 1 to 4.
  void SetSelectedFrame(int id);
  void OnSave();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void ShowAvatarTab();
  void ShowFrameTab();
  void ShowTab(bool avatars);
  void BuildAvatarCells();
  void BuildFrameCells();
  Ref<Node> MakeCell(const Ref<Node>& cellTemplate, const Ref<Node>& root, int id, const std::string& button,
                     Action onClick);
  void ClearCells(std::vector<Ref<Node>>& cells);
  void ShowSignIn(bool signedIn);
  bool SaveName();

  Ref<InputField> inputName;
  Ref<Button> buttonOK;
  Ref<Node> m_avatarRoot;
  Ref<Node> m_avatarObj;
  Ref<Node> m_frameRoot;
  Ref<Node> m_frameObj;
  Ref<Node> m_TabAvatar;
  Ref<Node> m_TabFrame;
  Ref<Image> m_Portrait;
  Ref<Image> m_PortraitBG;
  std::vector<Ref<Node>> allAvatar;
  int selectedAvatar = 0;
  std::vector<Ref<Node>> allFrame;
  int selectedFrame = 0;
};

}  // namespace lh
