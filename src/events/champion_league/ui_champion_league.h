#pragma once

#include <array>

#include "framework/ui/ui_window.h"
#include "platform/anim/tween.h"
#include "platform/core/math.h"

namespace lh {

class Button;
class Image;
class Text;

/// The league's board: the next league level and its play button, the round, its progress and three milestone
/// boxes. A tap on a box that is still shut previews what it holds; a box that a won level made due opens once the
/// board has shown, and only then is it paid.
class UIChampionLeague final : public UIWindow {
 public:
  static constexpr int kBoxes = 3;
  static constexpr int kPreviewSlots = 2;

  void RefreshView();
  void ShowPersonalBoard();
  /// The ranking tab is not offered: nothing opens it.
  void ShowCompetitionBoard();
  void ShowRewardInfo(int index);
  void HideRewardInfo();

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnBackKey() override;

 private:
  void FindBoxes();
  void FindPreview();
  void ShowBoard(bool personal);
  void Play();
  void TapBox(int index);
  void PrepareDueBox();
  void OpenDueBox();
  void OnDueBoxOpened(int index);
  void ShowDailyTip();
  void PlacePreview(int index);

  Ref<Button> m_buttonClose;
  Ref<Button> m_buttonPlay;
  Ref<Text> m_textStage;
  Ref<Button> m_buttonHelp;
  Ref<Button> m_buttonPersonal;
  Ref<Button> m_buttonCompetition;
  Ref<Node> m_personalBoard;
  Ref<Node> m_competitionBoard;
  Ref<Node> m_tabPersonal;
  Ref<Node> m_tabCompetition;
  Ref<Image> m_sliderReward;
  std::array<Ref<Image>, kBoxes> m_rewardBoxes;
  std::array<Ref<Node>, kBoxes> m_openEffects;
  std::array<Ref<Node>, kBoxes> m_closeEffects;
  Ref<Node> m_panelRewardInfo;
  std::array<Ref<Image>, kPreviewSlots> m_rewardItems;
  std::array<Ref<Text>, kPreviewSlots> m_itemCountTexts;
  Tween m_previewTween;
  bool m_isRewardInfoActive = false;
  /// The box whose preview shows.
  int m_rewardIndex = -1;
  /// The box whose reward is due, and whether its opening waits for the board to finish showing.
  int rewardIndex = -1;
  bool showRewardAnimation = false;
  Ref<Text> textRound;
};

}  // namespace lh
