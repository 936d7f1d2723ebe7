/*
 * Shows up to three rooms of one chapter as cards and lets the player move to an open one. The
 * chapter has to be set before the show: OnPreShow draws the background and the cards from it,
 * leaving a room about to be unlocked looking locked. OnShowOver then either starts the clip and
 * glow on the open, unfinished card or plays the unlock, which ends in OnRoomUnlocked. A go button
 * leads to OnRoomChange, which switches the room if needed and closes the window.
 */
#include "home/windows/ui_my_home.h"

#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "home/windows/chapter_pictures.h"
#include "home_ui/home_toast.h"
#include "home_ui/hud_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_myhome";
constexpr const char* kUnlockSound = "sound_unlockroom";
constexpr float kUnlockSoundDelay = 0.6667f;
constexpr const char* kUnlockEffect = "Effect_UIMyHomeUnlock";
constexpr Vec3 kUnlockEffectScale{100, 100, 0};
constexpr Vec3 kUnlockEffectPosition{7.2f, -417.8f, 0};

// Where the cards stand: a row, centred.
constexpr float kCardHeightSkin1 = 78.8f;
constexpr float kCardHeight = 12.5f;
constexpr float kTwoCardsOffset = 320;
constexpr float kThreeCardsOffsetSkin1 = 509.2f;
constexpr float kThreeCardsOffset = 640;
// Skin1's cards stand closer together than the usual ones fit, so the layout holds a row of narrower cards for it.
constexpr const char* kCardRow = "Rooms";
constexpr const char* kNarrowCardRow = "RoomsNarrow";

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

/// The x of each card in a row of that many.
std::vector<float> RowOf(int rooms) {
  // Two cards stand at -320 and 320, three at -640, 0 and 640, or 509.2 to each side in Skin1. Any
  // other count, zero included, gets three places. PlaceCards indexes the cards by these, so a row
  // must not be longer than kCards.
  const float wide = IsSkin1() ? kThreeCardsOffsetSkin1 : kThreeCardsOffset;
  switch (rooms) {
    case 1:
      return {0};
    case 2:
      return {-kTwoCardsOffset, kTwoCardsOffset};
    default:
      return {-wide, 0, wide};
  }
}

}  // namespace

void UIMyHome::OnCreate() {
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  m_currentChapter = LocalUser::Current().CurrentChapter;
  m_backGround = Find<Image>("ImageBG");
  btnBack = Find<Button>("BtnBack");
  m_effect = Find<Node>("Effect_UIMyHomeBtn");
  AppExtensions::SetActive(m_effect, false);
  m_chapterName = Find<Text>("ChatperName");
  AddClickEvent(btnBack, [this] { OnBackKey(); });
  const Ref<Node> row = KeepCardRow();
  for (int card = 0; card < kCards; ++card) {
    roomObjs[card] = Find("RoomObj" + std::to_string(card), row);
    roomBtns[card] = GetChildComponent<Button>("BtnGo", roomObjs[card]);
    // The lambda keeps its card number but reads m_currentChapter at the press, so one
    // registration serves whichever chapter is shown. Room orders start at 1: card 0 asks for room
    // 1.
    AddClickEvent(roomBtns[card], [this, card] { OnRoomChange(m_currentChapter, card + 1); });
  }
}

Ref<Node> UIMyHome::KeepCardRow() {
  const Ref<Node> kept = Find<Node>(IsSkin1() ? kNarrowCardRow : kCardRow);
  // The other row goes, so that its cards are never found in place of these.
  Find<Node>(IsSkin1() ? kCardRow : kNarrowCardRow)->DestroyNow();
  AppExtensions::SetActive(kept, true);
  return kept;
}

void UIMyHome::OnPreShow() {
  // Cleared because only an open, unfinished card sets it again; a leftover index would start the
  // clip on the wrong card.
  idleIndex = -1;
  // The unlock belongs to a room of the available chapter, so for another chapter the request is
  // dropped, not kept for a later show.
  if (m_currentChapter != LocalUser::Current().AvailableChapter) {
    m_playUnlockAnim = false;
  }
  AppExtensions::SetSprite(m_backGround, ChapterPictures::Background(m_currentChapter));
  HudManager::Hide();
  RefreshMidBoard();
}

void UIMyHome::RefreshMidBoard() {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(m_currentChapter);
  m_chapterName->SetText(chapter ? LocalizationManager::GetLocalizationStr(chapter->nickName) : std::string());
  const int rooms = ChapterPictures::RoomCount(m_currentChapter);
  // A chapter with more rooms than cards is not drawn in part: the name changes, but the cards
  // stay as they were.
  if (rooms > kCards) {
    LogError("Chapter" + std::to_string(m_currentChapter) + "房间数量超限!请检查配置!");
    return;
  }
  PlaceCards(rooms);
  for (int card = 0; card < kCards; ++card) {
    // With two rooms, cards 0 and 1 are filled and card 2 is only hidden, as it has no room to
    // look up.
    AppExtensions::SetActive(roomObjs[card], card < rooms);
    if (card < rooms) {
      ShowRoomCard(card);
    }
  }
}

void UIMyHome::PlaceCards(int rooms) {
  const std::vector<float> row = RowOf(rooms);
  const float height = IsSkin1() ? kCardHeightSkin1 : kCardHeight;
  for (size_t card = 0; card < row.size(); ++card) {
    roomObjs[card]->Get<Box>()->SetAnchoredPosition(Vec2(row[card], height));
  }
}

void UIMyHome::ShowRoomCard(int card) {
  const LocalUser& user = LocalUser::Current();
  const int roomOrder = card + 1;
  StopButtonClips();
  const int roomId = ChapterManager::GetRoomId(m_currentChapter, roomOrder);
  AppExtensions::SetSprite(GetChildComponent<Image>("Image", roomObjs[card]), "m_r" + std::to_string(roomId));
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
  GetChildComponent<Text>("RoomName", roomObjs[card])
      ->SetText(room ? LocalizationManager::GetLocalizationStr(room->roomName) : std::string());
  // The room about to be unlocked is drawn locked until its animation opens it.
  const bool open = UserChapterManager::Instance->IsFinishedChapter(m_currentChapter) ||
                    roomOrder < user.AvailableRoomOrder || (roomOrder == user.AvailableRoomOrder && !m_playUnlockAnim);
  // In an unfinished chapter with AvailableRoomOrder 2, room 1 is open, room 3 locked, and room 2
  // open only when no unlock is pending. A finished chapter has all its rooms open.
  if (open) {
    ShowOpenCard(card, roomOrder);
  } else {
    ShowLockedCard(card);
  }
}

void UIMyHome::ShowOpenCard(int card, int roomOrder) {
  // Undoes the grey left from a show in which this card was locked.
  TintCard(card, kWhite);
  for (const char* part : {"BtnGo_close", "BtnGo_add", "lockdown"}) {
    AppExtensions::SetActive(CardPart(card, part), false);
  }
  AppExtensions::SetActive(roomBtns[card]->GetNode(), true);
  const Ref<Image> sign = GetChildComponent<Image>("Sign", roomObjs[card]);
  AppExtensions::SetActive(sign->GetNode(), true);
  if (UserChapterManager::Instance->IsFinishedRoom(m_currentChapter, roomOrder)) {
    AppExtensions::SetSprite(sign, "m_chapter_complete");
  } else {
    AppExtensions::SetSprite(sign, "m_chapter_designing");
    // There is one effect node and one index, so if several open rooms were unfinished the last
    // card drawn would hold both.
    idleIndex = card;
    MoveEffectTo(card);
  }
}

void UIMyHome::ShowLockedCard(int card) {
  TintCard(card, GrayColor);
  for (const char* part : {"BtnGo_close", "lockdown", "locktop"}) {
    AppExtensions::SetActive(CardPart(card, part), true);
  }
  for (const char* part : {"BtnGo_add", "unlock"}) {
    AppExtensions::SetActive(CardPart(card, part), false);
  }
  // This keeps a locked room from being chosen; OnRoomChange takes whatever order it is given.
  AppExtensions::SetActive(roomBtns[card]->GetNode(), false);
  AppExtensions::SetActive(CardPart(card, "Sign"), false);
}

void UIMyHome::TintCard(int card, Color color) {
  // The name keeps its colour, so that a locked room can still be read.
  GetChildComponent<Image>("Image", roomObjs[card])->SetColor(color);
  if (!IsSkin1()) {
    GetChildComponent<Image>("Title", roomObjs[card])->SetColor(color);
  }
}

void UIMyHome::MoveEffectTo(int card) {
  // Sibling order counts within a parent, so the new parent is set first and the reordering
  // follows.
  m_effect->SetParent(roomBtns[card]->GetNode());
  // Behind the button's face.
  m_effect->MakeFirstSibling();
  if (IsSkin1()) {
    m_effect->SetLocalPosition(Vec3(0));
  }
}

Ref<Node> UIMyHome::CardPart(int card, std::string_view name) const {
  return Find(name, roomObjs[card]);
}

void UIMyHome::OnShowOver() {
  PlayUnlockAnim();
}

void UIMyHome::PlayUnlockAnim() {
  // With no unlock pending, the glow is switched on only now that the show is over, and only if a
  // card was marked idle.
  if (!m_playUnlockAnim) {
    if (idleIndex >= 0) {
      PlayButtonClip(idleIndex);
      AppExtensions::SetActive(m_effect, true);
    }
    return;
  }
  // Room orders start at 1 and cards at 0: order 3 is card 2, and order 0 gives -1, which the
  // check below turns away.
  const int card = LocalUser::Current().AvailableRoomOrder - 1;
  // Cleared before the check, so that the request is used up even when no card can be opened, and
  // a refresh from here on draws the room open.
  m_playUnlockAnim = false;
  if (card < 0 || card >= kCards || !roomObjs[card]->IsActive()) {
    // No card to open: the window stays usable.
    return;
  }
  // Held until OnRoomUnlocked, which runs when the animation is complete.
  LockEvent();
  if (IsSkin1()) {
    GameAudioManager::PlaySound(kUnlockSound, kUnlockSoundDelay);
  }
  AgileManager::Mode2(kUnlockAnimation, roomObjs[card])
      .OnAllComplete(Callback(this, [this, card] { OnRoomUnlocked(card); }))
      .Play();
  if (IsSkin1()) {
    EffectManager::Instance->CreateEffect<ParticleEffect>(kUnlockEffect)
        ->SetTarget(roomObjs[card], true)
        ->SetScale(kUnlockEffectScale)
        ->SetLocalPosition(kUnlockEffectPosition)
        ->Play();
  }
}

void UIMyHome::OnRoomUnlocked(int card) {
  for (const char* part : {"BtnGo_close", "BtnGo_add", "lockdown"}) {
    AppExtensions::SetActive(CardPart(card, part), false);
  }
  AppExtensions::SetActive(roomBtns[card]->GetNode(), true);
  const Ref<Image> sign = GetChildComponent<Image>("Sign", roomObjs[card]);
  AppExtensions::SetActive(sign->GetNode(), true);
  AppExtensions::SetSprite(sign, "m_chapter_designing");
  // Moved before it is switched on, so that it does not appear at its former place.
  MoveEffectTo(card);
  AppExtensions::SetActive(m_effect, true);
  PlayButtonClip(card);
  UnLockEvent();
}

void UIMyHome::PlayButtonClip(int card) {
  if (const Ref<ClipPlayer> clips = roomBtns[card]->GetNode()->Get<ClipPlayer>()) {
    clips->Play(kButtonClip);
  }
}

void UIMyHome::StopButtonClips() {
  for (const Ref<Button>& button : roomBtns) {
    if (const Ref<ClipPlayer> clips = button->GetNode()->Get<ClipPlayer>()) {
      clips->Stop();
      // Without the rewind a button would stay in whatever pose the clip had reached.
      clips->Rewind();
    }
  }
}

void UIMyHome::OnPreHide() {
  StopButtonClips();
  AppExtensions::SetActive(m_effect, false);
}

void UIMyHome::OnBackKey() {
  CurrentUI().ClosePop();
}

void UIMyHome::OnRoomChange(int chapterId, int roomOrder) {
  const std::string bundle = ChapterManager::RoomBundle(ChapterManager::GetRoomId(chapterId, roomOrder));
  // Neither the room's bundle nor its "_initial" one may still be downloading; if one is, the
  // window stays open and the room is not changed.
  if (GameBundleManager::IsDownloadingBundle(bundle) || GameBundleManager::IsDownloadingBundle(bundle + "_initial")) {
    ShowHomeToast("Tips_RoomPreLoading");
    return;
  }
  LocalUser& user = LocalUser::Current();
  // Choosing the room the player is already in skips the change and only closes the window.
  if (chapterId != user.CurrentChapter || roomOrder != user.CurrentRoomOrder) {
    // Going to the available room first resets the fixed chapter and room order to 0, 0; going to
    // another room leaves them alone.
    if (chapterId == user.AvailableChapter && roomOrder == user.AvailableRoomOrder) {
      user.SetFixedChapterRoomOrder(0, 0);
    }
    if (UserChapterManager::Instance->IsFinishedRoom(chapterId, roomOrder)) {
      FireBaseDimension::LogEvent("ChangeToFinishedRoom");
    }
    UserChapterManager::Instance->ChangeRoom(chapterId, roomOrder);
  }
  // The stack is emptied before the close, so that no window kept in it is left to return to.
  if (PopFrom) {
    CurrentUI().ClearWindowStack();
  }
  CurrentUI().ClosePop();
}

}  // namespace lh
