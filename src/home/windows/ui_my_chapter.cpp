/*
 * Shows the career chapters as cards in a carousel and, when asked, plays the unlock of a newly
 * available chapter. OnPreShow places the carousel and hands it the chapters; a card then fills
 * itself from its item and, if its chapter is the one being decorated, registers itself as the
 * window's current cell. OnShowOver scrolls to the card to open and PlayUnlockEffect animates it.
 * The unlock flag is read by card fills in between, so it has to be set before the show and stay
 * set until the animation is done. Entering a card passes its chapter to UIMyHome.
 */
#include "home/windows/ui_my_chapter.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/screen_adaption.h"
#include "framework/util/app_extensions.h"
#include "home/windows/chapter_pictures.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/home_toast.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_chapter";
constexpr const char* kUnlockSound = "sound_map_unlock";
constexpr const char* kUnlockEffect = "Effect_UIChapterUnlock";
constexpr const char* kButtonClip = "UIMyHome_BtnAnim";
constexpr Vec3 kEffectScale{100, 100, 1};
/// How much darker than its letters a badge's outline is.
constexpr float kOutlineShade = 0.45f;

/// How a card shows its chapter's state: the badge, the enter button and their colours.
struct StateLook {
  ChapterManager::ChapterState state;
  const char* badgeKey;
  Color badgeColor;
  const char* enterKey;
  Color enterColor;
  const char* badgeIcon;
};

constexpr std::array kStateLooks{
    StateLook{ChapterManager::ChapterState::Locked,
              "UIMyHome_Tip_Locked",
              {0.996f, 0.2627f, 0.3529f, 1},
              "UIMyHome_Btn_Locked",
              {0.5f, 0.5f, 0.5f, 1},
              "m_chapter_locked"},
    StateLook{ChapterManager::ChapterState::Designinig,
              "UIWorldMap_Tip_Designing",
              {0.2039f, 0.9019f, 0.996f, 1},
              "UIMyHome_Btn_Enter",
              kWhite,
              "m_chapter_designing"},
    StateLook{ChapterManager::ChapterState::Finish,
              "UIWorldMap_Tip_Complete",
              {0.549f, 0.8941f, 0.3529f, 1},
              "UIMyHome_Btn_Enter",
              kWhite,
              "m_chapter_complete"},
};

// The result points into the constant table, so it stays valid; null means that the state has no
// entry, which the caller must check for.
const StateLook* LookOf(ChapterManager::ChapterState state) {
  const auto found = std::ranges::find(kStateLooks, state, &StateLook::state);
  return found != kStateLooks.end() ? &*found : nullptr;
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

Ref<UIMyChapter> ChapterWindow() {
  return CurrentUI().Get<UIMyChapter>();
}

// The outline is the letters' colour times 0.45 at full alpha: the locked badge's 0.996, 0.2627,
// 0.3529 gives about 0.448, 0.118, 0.159.
void SetTextColor(const Ref<Text>& text, Color color) {
  text->SetColor(color);
  text->Decoration().outline_color =
      Color{color.r * kOutlineShade, color.g * kOutlineShade, color.b * kOutlineShade, 1};
}

}  // namespace

// ---- A card

void UIMyChapterCell::Initialize() {
  // Keeps UpdatePosition from initializing again, which would register the click events a second
  // time, and tells OnEnable that the parts can be used.
  m_IsInitInfo = true;
  const Ref<Node> card = GetNode();
  m_chapterImg = UIWindow::GetChildComponent<Image>("ChapterImg", card);
  m_chapterName = UIWindow::GetChildComponent<Text>("ChapterName", card);
  m_chapterRoomCount = UIWindow::GetChildComponent<Text>("RoomCount", card);
  m_chapterDescribe = UIWindow::GetChildComponent<Text>("Describe", card);
  m_chapterCityText = UIWindow::GetChildComponent<Text>("ChapterCityName", card);
  animator = card->Get<ClipPlayer>();
  chapterState = UIWindow::GetChildComponent<Text>("ChapterState", card);
  chapterEnterText = UIWindow::GetChildComponent<Text>("EnterText", card);
  chapterEnterBtn = UIWindow::GetChildComponent<Image>("EnterBtn", card);
  chapterStateIcon = UIWindow::GetChildComponent<Image>("ChapterStateIcon", card);
  btnEffect = UIWindow::Find("Effect_UIMyHomeBtn", card);
  // The card lives in the window, so the window's guards and sounds go with its buttons.
  const Ref<UIMyChapter> window = ChapterWindow();
  window->AddClickEvent(UIWindow::GetChildComponent<Button>("EnterBtn", card),
                        Callback(this, &UIMyChapterCell::OnEnter));
  m_bgBtn = UIWindow::GetChildComponent<Button>("Bg", card);
  window->AddClickEvent(m_bgBtn, Callback(this, [this] { ReportClick(); }));
  ShowButtonEffect(false);
}

void UIMyChapterCell::UpdateContent(int index) {
  // The carousel knows only an index; the window's list supplies the chapter. Item uses a checked
  // lookup, so an index outside the list throws.
  UpdateContent(*ChapterWindow()->ScrollView().Item(index));
}

void UIMyChapterCell::UpdateContent(const ChapterData& chapter) {
  const Ref<UIMyChapter> window = ChapterWindow();
  m_chapterId = chapter.id;
  // Named for the chapter it shows now, so that a script can find it.
  GetNode()->SetName("Chapter" + std::to_string(chapter.id));
  m_chapterName->SetText(LocalizationManager::GetLocalizationStr(chapter.nickName));
  ShowButtonEffect(false);
  const ChapterManager::ChapterState state = ChapterManager::GetChapterState(chapter.id);
  if (state == ChapterManager::ChapterState::Designinig) {
    // OnPreShow and PlayUnlockEffect find the card to open through this.
    window->SetCurCell(this);
    // A chapter about to be unlocked is drawn locked until its animation opens it.
    SetStateLook(window->NeedPlayUnlockAnim() ? ChapterManager::ChapterState::Locked : state);
    // Off while the window is still opening; OnShowOver turns it on, and later fills do so here.
    ShowButtonEffect(window->IsShowOver());
  } else {
    SetStateLook(state);
    // A card refilled with another chapter gives up the role, or the unlock would play on the
    // wrong card; a claim made by another card is left alone.
    if (window->CurCell().Get() == this) {
      window->SetCurCell({});
    }
  }
  m_chapterCityText->SetText(LocalizationManager::GetLocalizationStr(chapter.cityName));
  m_chapterRoomCount->SetText(std::to_string(ChapterPictures::RoomCount(chapter.id)));
  m_chapterDescribe->SetText(LocalizationManager::GetLocalizationStr(chapter.describe));
  AppExtensions::SetSprite(m_chapterImg, ChapterPictures::Picture(chapter.id));
}

void UIMyChapterCell::SetStateLook(ChapterManager::ChapterState state) {
  const StateLook* look = LookOf(state);
  if (!look) {
    return;
  }
  chapterState->SetText(LocalizationManager::GetLocalizationStr(look->badgeKey));
  SetTextColor(chapterState, look->badgeColor);
  chapterEnterText->SetText(LocalizationManager::GetLocalizationStr(look->enterKey));
  chapterEnterText->SetColor(look->enterColor);
  chapterEnterBtn->SetColor(look->enterColor);
  AppExtensions::SetSprite(chapterStateIcon, look->badgeIcon);
}

void UIMyChapterCell::ShowButtonEffect(bool show) {
  AppExtensions::SetActive(btnEffect, show);
}

Ref<Node> UIMyChapterCell::StateBackground() const {
  return UIWindow::Find("ChapterStateBg", GetNode());
}

Ref<Node> UIMyChapterCell::EnterButton() const {
  return chapterEnterBtn->GetNode();
}

void UIMyChapterCell::UpdatePosition(float position) {
  if (!m_IsInitInfo) {
    Initialize();
  }
  // Stored even when the card cannot be posed now; OnEnable applies it later.
  currentPosition = position;
  if (animator && animator->IsEnabled() && GetNode()->IsActive()) {
    // The position is a fraction of the clip: 0.5 in a clip of 2 seconds poses the card as at 1
    // second.
    animator->Pose(Scroll, position * animator->Length(Scroll));
  }
}

void UIMyChapterCell::OnEnable() {
  if (m_IsInitInfo) {
    UpdatePosition(currentPosition);
  }
}

void UIMyChapterCell::OnEnter() {
  // Asks for the state anew instead of going by the drawn look, which can be locked while an
  // unlock is pending.
  if (ChapterManager::GetChapterState(m_chapterId) == ChapterManager::ChapterState::Locked) {
    ShowHomeToast("Tips_FinishCurrentChapterFirst");
    return;
  }
  // Set before the window is shown, because its OnPreShow picks the background and rooms from this
  // chapter.
  CurrentUI().Get<UIMyHome>()->SetChapter(m_chapterId);
  CurrentUI().PopSub<UIMyHome>();
  ShowButtonEffect(false);
}

// ---- The carousel

void UIMyChapterScrollView::Initialize(Ref<Carousel> carousel) {
  m_scroller = carousel;
  m_context.OnCellClicked = Callback(this, [this](int index) { SelectCell(index); });
  m_scroller->SetCellClickAction(m_context.OnCellClicked);
  m_scroller->OnSelectionChanged().Add(Callback(this, &UIMyChapterScrollView::UpdateSelection));
}

void UIMyChapterScrollView::UpdateData(std::vector<std::shared_ptr<ChapterData>> items) {
  // The items are stored before the count is set, since cards filled for the new count read them
  // through Item.
  m_items = std::move(items);
  m_scroller->SetItemCount(ItemCount());
}

void UIMyChapterScrollView::UpdateSelection(int index) {
  // A selection begun by SelectCell is already recorded, so a report of the same index causes no
  // second refresh.
  if (index != m_context.SelectedIndex) {
    m_context.SelectedIndex = index;
    Refresh();
  }
}

void UIMyChapterScrollView::SelectCell(int index) {
  if (!InRange(index) || index == m_context.SelectedIndex) {
    return;
  }
  m_context.SelectedIndex = index;
  Refresh();
  m_scroller->ScrollTo(index, kScrollSeconds, Ease::OutCubic);
}

void UIMyChapterScrollView::SelectCell(int index, Action arrived) {
  if (!InRange(index)) {
    return;
  }
  // No scroll starts here, so the callback is run directly; otherwise the unlock sequence waiting
  // for it would never go on.
  if (index == m_context.SelectedIndex) {
    arrived();
    return;
  }
  m_context.SelectedIndex = index;
  Refresh();
  m_scroller->ScrollTo(index, kScrollSeconds, Ease::OutCubic, std::move(arrived));
}

void UIMyChapterScrollView::Refresh() {
  m_scroller->Refresh();
}

// ---- The window

void UIMyChapter::OnCreate() {
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  const Ref<Carousel> carousel = Find<Carousel>("ScrollView");
  if (const Ref<Node> cell = Find<Node>("Cell"); cell && !cell->Get<UIMyChapterCell>()) {
    cell->Add<UIMyChapterCell>();
  }
  scrollView.Initialize(carousel);
  LoadChapters();
  closeBtn = Find<Button>("CloseBtn");
  AddClickEvent(closeBtn, [] { CurrentUI().ClosePop(); });
  // Wider screens get a smaller interval: an aspect of 2 gives 0.5133 - 0.2062 = 0.3071, one of
  // 1.5 about 0.3587.
  carousel->SetCellInterval(kIntervalAtZero + kIntervalPerAspect * ScreenAdaption::Instance().Aspect);
}

/// The career chapters that are released, by id: a card's index is its chapter's id less one.
void UIMyChapter::LoadChapters() {
  // CardOf relies on the order built here: ids start at 1 and rise, so chapter 3 is item 2 as long
  // as no lower id is left out for being absent or of another type.
  data.clear();
  for (int id = 1; id <= ChapterManager::MaxChapterID(); ++id) {
    const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(id);
    if (chapter && chapter->type == ChapterType::Career) {
      data.push_back(chapter);
    }
  }
}

void UIMyChapter::OnPreShow() {
  const LocalUser& user = LocalUser::Current();
  // Both are reset before UpdateData, because the card fills it brings about read the first and
  // set the second.
  m_showOver = false;
  m_curCell = {};
  // Start where the show begins, so that the cards around it, the one being decorated among them, are filled now.
  const int first = m_playUnlockAnim ? CardOf(user.AvailableChapter) - 1 : CardOf(user.CurrentChapter);
  // With an unlock pending for chapter 3 the start is card 1, which is chapter 2; with none
  // pending and chapter 3 current it is card 2.
  scrollView.Scroller()->SetPosition(static_cast<float>(first));
  scrollView.UpdateData(data);
  if (!m_playUnlockAnim) {
    scrollView.SelectCell(CardOf(user.CurrentChapter));
    return;
  }
  if (!m_curCell) {
    m_playUnlockAnim = false;
    scrollView.SelectCell(CardOf(user.CurrentChapter));
  }
  // The chapter just finished; the show then turns on to the new one.
  scrollView.SelectCell(CardOf(user.AvailableChapter) - 1);
}

void UIMyChapter::OnShowOver() {
  if (m_playUnlockAnim) {
    const int card = CardOf(LocalUser::Current().AvailableChapter);
    if (card >= 0 && card < scrollView.ItemCount()) {
      // Locked before SelectCell, which may run the callback at once; the unlocking in
      // OnUnlockPlayed must not come first.
      LockEvent();
      scrollView.SelectCell(card, Callback(this, &UIMyChapter::PlayUnlockEffect));
    } else {
      // No card to open: the window stays usable.
      m_playUnlockAnim = false;
      UnLockEvent();
    }
  }
  if (m_curCell) {
    m_curCell->ShowButtonEffect(true);
  }
  m_showOver = true;
}

void UIMyChapter::PlayUnlockEffect() {
  // Without a current card nothing can be animated, so the sequence ends at once, which clears the
  // flag and unlocks events.
  if (!m_curCell) {
    OnUnlockPlayed();
    return;
  }
  GameAudioManager::PlaySound(kUnlockSound);
  LockEvent();
  EffectManager::Instance->CreateEffect<ParticleEffect>(kUnlockEffect)
      ->SetTarget(m_curCell->StateBackground(), true)
      ->SetLocalPosition(Vec3(0))
      ->SetScale(kEffectScale)
      ->Play();
  if (App::Skin() == AppSkin::Skin1()) {
    if (const Ref<ClipPlayer> clips = m_curCell->EnterButton()->Get<ClipPlayer>()) {
      clips->Play(kButtonClip);
    }
  }
  // A copy, because a card fill during the animation may replace m_curCell, while the timed action
  // must change the card being animated.
  const Ref<UIMyChapterCell> card = m_curCell;
  // The card is still drawn locked at this point; its look changes 0.4 seconds in, and the flag is
  // cleared only when everything has finished.
  AgileManager::Mode2(kUnlockAnimation, card->GetNode())
      .TimeAction(kUnlockLookSeconds, Callback(this,
                                               [card](Ref<Node>) {
                                                 card->SetStateLook(ChapterManager::ChapterState::Designinig);
                                                 card->ShowButtonEffect(true);
                                               }))
      .OnAllComplete(Callback(this, &UIMyChapter::OnUnlockPlayed))
      .Play();
}

void UIMyChapter::OnUnlockPlayed() {
  // From now on card fills draw the decorated chapter in its real state.
  m_playUnlockAnim = false;
  UnLockEvent();
}

void UIMyChapter::OnPreHide() {
  if (m_curCell) {
    m_curCell->ShowButtonEffect(false);
  }
}

void UIMyChapter::OnBackKey() {
  CurrentUI().ClosePop();
}

}  // namespace lh
