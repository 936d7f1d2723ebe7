#pragma once

#include <array>

#include "framework/ui/ui_window.h"
#include "platform/core/math.h"

namespace lh {

class Image;
class Text;

/// The rooms of one chapter as cards; a card's button moves the player there.
class UIMyHome final : public UIWindow {
 public:
  static constexpr int kCards = 3;
  static constexpr const char* kUnlockAnimation = "UIMyHome_UnlockRoom";
  static constexpr const char* kButtonClip = "UIMyHome_BtnAnim";

  /// The next show plays the unlock of the room being decorated.
  void SetPlayUnlockAnimationTag(bool value) { m_playUnlockAnim = value; }
  void SetChapter(int chapterId) { m_currentChapter = chapterId; }
  int Chapter() const { return m_currentChapter; }

  void RefreshMidBoard();
  void PlayUnlockAnim();
  void OnRoomChange(int chapterId, int roomOrder);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnBackKey() override;

 private:
  /// The row of cards drawn for the edition, the other row dropped.
  Ref<Node> KeepCardRow();
  void PlaceCards(int rooms);
  void ShowRoomCard(int card);
  void ShowOpenCard(int card, int roomOrder);
  void ShowLockedCard(int card);
  void TintCard(int card, Color color);
  /// The glow of the room being decorated, under that card's go button.
  void MoveEffectTo(int card);
  void OnRoomUnlocked(int card);
  void PlayButtonClip(int card);
  void StopButtonClips();
  Ref<Node> CardPart(int card, std::string_view name) const;

  Ref<Button> btnBack;
  Ref<Image> m_backGround;
  Ref<Text> m_chapterName;
  Color GrayColor{0.6f, 0.6f, 0.6f, 1};
  std::array<Ref<Node>, kCards> roomObjs{};
  std::array<Ref<Button>, kCards> roomBtns{};
  bool m_playUnlockAnim = false;
  int m_currentChapter = 1;
  Ref<Node> m_effect;
  int idleIndex = -1;
};

}  // namespace lh
