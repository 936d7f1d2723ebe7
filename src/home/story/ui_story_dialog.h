#pragma once

#include <array>
#include <string>

#include "home/story/story_types.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class Animator;
class Box;
class Button;
class Node;
class RawImageColor;
class Text;
class TextMeshWriterEffect;

/// The conversation panel of a story: four heads, a name plate, the line typed out letter by letter, continue and
/// skip. Not a window: the story player makes one in the pop-up layer when a story needs it and destroys it once its
/// closing animation has ended.
class UIStoryDialog : public Tracked {
 public:
  static constexpr const char* nameTitle = "Story_";
  static constexpr const char* nameSplit = "_";

  void Init(Ref<Node> root);
  void SetDialog(RolePos rolePos, const std::string& dialogText, Role role, const std::string& sHead);
  void SetHead(RolePos pos, Role role, const std::string& sHead);
  void SetHeadL1(Role role, const std::string& sHead) { SetHead(RolePos::Left1, role, sHead); }
  void SetHeadL2(Role role, const std::string& sHead) { SetHead(RolePos::Left2, role, sHead); }
  void SetHeadR1(Role role, const std::string& sHead) { SetHead(RolePos::Right1, role, sHead); }
  void SetHeadR2(Role role, const std::string& sHead) { SetHead(RolePos::Right2, role, sHead); }
  void SetBG(DialogBGPos bgPos, const std::string& bg);
  void SetName(Role role);
  void RefreshName();
  void OnHeadChange(RolePos pos);
  void Close();
  void CloseEnd();
  void Destroy();
  Ref<Node> GetWindow() const { return transform; }
  void OnClickContinue();
  void SetOnContinue(Action action) { onContinue = std::move(action); }
  void OnClickSkip();
  void ConfirmSkip();
  void CancelSkip() {}

  /// The character that speaks the current line.
  Role SpeakingRole() const { return currentRole.at(static_cast<size_t>(nextRolePos)); }

 private:
  /// The layout is made for this size, and fitted to the screen by its width.
  static constexpr float kDesignWidth = 1920;
  static constexpr float kDesignHeight = 1080;
  /// The layer of the animator that places the name plate, and its state before the first line.
  static constexpr size_t kNameLayer = 7;
  static constexpr const char* kNameLayerName = "Name Position Layer.";

  void BindParts();
  void FitToScreen();
  void ShowSpeaker(RolePos pos);
  Ref<RawImageColor> Slot(RolePos pos) const { return roleColors.at(static_cast<size_t>(pos)); }

  Ref<Node> transform;
  Ref<Animator> animator;
  Ref<Node> background;
  Ref<Node> bgCenter;
  Ref<Node> bgLeft;
  Ref<Node> bgRight;
  Ref<Node> roleContent;
  Ref<Node> roleFront;
  Ref<Node> bottom;
  Ref<Node> topRoot;
  Ref<Text> textDialog;
  Ref<TextMeshWriterEffect> dialogWriterEffect;
  std::array<Ref<RawImageColor>, 4> roleColors;
  Ref<Text> textName;
  Ref<Button> buttonSkip;
  Ref<Button> buttonContinue;
  Action onContinue;
  std::array<Role, 4> currentRole{};
  std::array<std::string, 4> currentHead;
  RolePos nextRolePos = RolePos::Left1;
};

}  // namespace lh
