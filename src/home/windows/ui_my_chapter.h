#pragma once

#include <memory>
#include <vector>

#include "framework/ui/ui_window.h"
#include "home/chapter_manager.h"
#include "platform/ui/carousel.h"

namespace lh {

class ClipPlayer;
class Image;
class Text;
class UIMyChapter;

/// One chapter's card in the carousel: its picture, names, room count, description, state badge and enter button.
/// Its look (place, size, shade) follows where it stands in the carousel.
class UIMyChapterCell final : public CarouselCell {
 public:
  /// The clip whose time the card's place follows.
  static constexpr const char* Scroll = "scroll";

  void UpdateContent(const ChapterData& chapter);
  /// Gives the card the look of its chapter's state; the states without a look of their own keep the last.
  void SetStateLook(ChapterManager::ChapterState state);
  void ShowButtonEffect(bool show);
  Ref<Node> StateBackground() const;
  Ref<Node> EnterButton() const;
  int ChapterId() const { return m_chapterId; }

 protected:
  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void OnEnable() override;

 private:
  void OnEnter();

  Ref<Image> m_chapterImg;
  Ref<Text> m_chapterName;
  Ref<Text> m_chapterRoomCount;
  Ref<Text> m_chapterDescribe;
  Ref<Text> m_chapterCityText;
  Ref<Button> m_bgBtn;
  Ref<ClipPlayer> animator;
  int m_chapterId = 0;
  Ref<Text> chapterState;
  Ref<Text> chapterEnterText;
  Ref<Image> chapterEnterBtn;
  Ref<Image> chapterStateIcon;
  Ref<Node> btnEffect;
  bool m_IsInitInfo = false;
  float currentPosition = 0.5f;
};

/// The chapter window's carousel: the chapters in card order and the card in the middle.
class UIMyChapterScrollView : public Tracked {
 public:
  static constexpr float kScrollSeconds = 0.35f;

  struct UIMyChapterContext {
    int SelectedIndex = -1;
    Callback<void(int)> OnCellClicked;
  };

  void Initialize(Ref<Carousel> carousel);
  void UpdateData(std::vector<std::shared_ptr<ChapterData>> items);
  void SelectCell(int index);
  /// `arrived` runs once the card is in the middle; never for an index out of range.
  void SelectCell(int index, Action arrived);
  /// The carousel came to rest on another card.
  void UpdateSelection(int index);

  int ItemCount() const { return static_cast<int>(m_items.size()); }
  const std::shared_ptr<ChapterData>& Item(int index) const { return m_items.at(index); }
  const UIMyChapterContext& Context() const { return m_context; }
  const Ref<Carousel>& Scroller() const { return m_scroller; }

 private:
  bool InRange(int index) const { return index >= 0 && index < ItemCount(); }
  void Refresh();

  Ref<Carousel> m_scroller;
  std::vector<std::shared_ptr<ChapterData>> m_items;
  UIMyChapterContext m_context;
};

/// The career chapters as a carousel of cards; entering one opens its rooms.
class UIMyChapter final : public UIWindow {
 public:
  static constexpr const char* kUnlockAnimation = "UIChapter_Unlock";
  /// When, after the unlock animation starts, the card takes its new look.
  static constexpr float kUnlockLookSeconds = 0.4f;
  /// The interval of the cards is a line in the screen's aspect.
  static constexpr float kIntervalAtZero = 0.5133f;
  static constexpr float kIntervalPerAspect = -0.1031f;

  /// The next show plays the unlock of the chapter being decorated.
  void SetPlayUnlockAnimationTag(bool value) { m_playUnlockAnim = value; }
  bool NeedPlayUnlockAnim() const { return m_playUnlockAnim; }
  void SetCurCell(Ref<UIMyChapterCell> cell) { m_curCell = cell; }
  const Ref<UIMyChapterCell>& CurCell() const { return m_curCell; }
  bool IsShowOver() const { return m_showOver; }

  void PlayUnlockEffect();
  UIMyChapterScrollView& ScrollView() { return scrollView; }

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnBackKey() override;

 private:
  void LoadChapters();
  static int CardOf(int chapterId) { return chapterId - 1; }
  void OnUnlockPlayed();

  UIMyChapterScrollView scrollView;
  std::vector<std::shared_ptr<ChapterData>> data;
  Ref<UIMyChapterCell> m_curCell;
  bool m_showOver = false;
  Ref<Button> closeBtn;
  bool m_playUnlockAnim = false;
};

}  // namespace lh
