/*
 * Builds the room overlay from its prefab, filters the taps on its buttons and switches it between
 * modes. Create() has to run first, since it fills the static references that the other methods
 * share. Taps pass through AddClickEvent(), which asks AcceptsClick() before it runs a handler.
 * Handlers move the overlay with ChangeMode(), which sets up the buttons, masks and HUD and
 * remembers the mode left, so that ReturnToLastMode() can go back. OnStartAnim() and
 * OnAnimPlayEnd() bracket a longer build, during which taps and the back key are refused.
 */
#include "home/map/map_manager.h"

#include "events/build_progress/ui_build_progress_reward.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home/build_state_manager.h"
#include "home/chapter_manager.h"
#include "home/map/camera_focus_curve.h"
#include "home/map/map_overlay_parts.h"
#include "home_ui/hud_manager.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "resources/game_object_pool.h"

namespace lh {
namespace {

constexpr const char* kTag = "MapManager";

/// Plays a named animation on the node, and activates or deactivates it once it has ended.
void PlayThenActivate(const std::string& animation, Ref<Node> node, bool active, Action then = nullptr) {
  // The callback captures everything by value because it runs after this function has returned.
  AgileManager::Mode2(animation, node)
      .OnAllComplete([node, active, then] {
        AppExtensions::SetActive(node, active);
        if (then) {
          then();
        }
      })
      .Play();
}

}  // namespace

Ref<UIBuildProgressReward> map_parts::ProgressWindow() {
  return UIWindowManager::Instance->Get<UIBuildProgressReward>("UIBuildProgressReward");
}

void map_parts::HideProgressWindow() {
  if (const Ref<UIBuildProgressReward> window = ProgressWindow()) {
    UIWindowManager::Instance->Hide(window);
  }
}

// Building the overlay.

void MapManager::Create() {
  m_map = GameObjectPool::Instance().CreatePrefab("MapPrefab", UIWindowManager::Instance->layerNormal->GetNode(),
                                                  GameObjectPool::CacheLevel::NoCache);
  // Without the prefab no node is looked up and no click is attached; the overlay stays unbuilt.
  if (!m_map) {
    GameDebug::LogError(kTag, "MapPrefab is missing");
    return;
  }
  m_map->SetLocalPosition(Vec3(0));
  m_map->SetLocalScale(Vec3(1));
  m_map->SetLocalAngles(Vec3(0));
  if (const Ref<Box> box = m_map->Get<Box>()) {
    box->FillParent();
  }
  m_map->SetActive(true);
  m_defaultBtn = AppExtensions::FindTransform(m_map, "MapBtn");
  m_defaultBtn->SetActive(false);
  // The buttons' parent goes first: RefreshFocusData() takes the scaling from the front entry when
  // the room scene is absent.
  m_roomSpaces = {m_defaultBtn->Parent(), AppExtensions::FindTransform(m_map, "UnlockBoard")->Parent()};
  if (App::Skin() == AppSkin::Skin1()) {
    m_previewMask = AppExtensions::FindTransform(m_map, "PreviewMask");
  }
  m_underBtn = AppExtensions::FindComponent<Button>(m_map, "UnderBtn");
  AddClickEvent(m_underBtn, &MapManager::OnUnderClick);
  mapBtnList.Init();
  // Has to precede MakeStyleButtons() and the click handlers below, which use the selector and the
  // boards found here.
  FindSelector();
  MakeStyleButtons();
  m_closePreviewBtn = AppExtensions::FindComponent<Button>(m_map, "ClosePreviewBtn");
  AddClickEvent(m_closePreviewBtn, &MapManager::ClosePreview);
  // Switched off directly, so that the ChangeMode() at the end finds it inactive and plays no hide
  // animation.
  AppExtensions::SetActive(m_closePreviewBtn, false);
  AddClickEvent(m_selectUnlockBoard->Get<Button>(), &MapManager::OnBuyClick);
  m_furOkBtn = AppExtensions::FindComponent<Button>(m_selector, "OkBtn");
  AddClickEvent(m_furOkBtn, &MapManager::OnOkClick);
  m_furCancelBtn = AppExtensions::FindComponent<Button>(m_selector, "CloseBtn");
  AddClickEvent(m_furCancelBtn, &MapManager::OnCloseClick);
  cameraFocusCurve = m_map->Get<CameraFocusCurve>();
  ChangeMode(MapMode::Hide);
}

// Nodes are found by name, so these strings must match the prefab.
void MapManager::FindSelector() {
  m_selector = AppExtensions::FindTransform(m_map, "Selector");
  m_selectBoard = AppExtensions::FindTransform(m_selector, "SelectBoard");
  m_selectUnlockBoard = AppExtensions::FindTransform(m_selector, "UnlockBoard");
  m_furPart = AppExtensions::FindTransform(m_selector, "FurnitureBoard");
  m_unlockObjPart = AppExtensions::FindTransform(m_selector, "UnlockObjBoard");
  m_furName = AppExtensions::FindComponent<Text>(m_selector, "FurNameText");
  m_unlockObjText = AppExtensions::FindComponent<Text>(m_selector, "UnlockText");
  m_arrowUp = AppExtensions::FindTransform(m_selector, "ArrowUp");
  m_arrowDown = AppExtensions::FindTransform(m_selector, "ArrowDown");
  m_furUnlockNum = AppExtensions::FindComponent<Text>(m_selector, "CoinCount");
  m_subscribeDiscount = AppExtensions::FindTransform(m_selector, "ImageSubscribeDiscount");
  m_discountCoinText = AppExtensions::FindComponent<Text>(m_selector, "DiscountCoinText");
  m_coinIcon = AppExtensions::FindComponent<Image>(m_selector, "CoinIcon");
  m_festivalCoinNotEnough = AppExtensions::FindTransform(m_selector, "FestivalCoinAndMoney");
}

void MapManager::MakeStyleButtons() {
  const Ref<Node> styleTemplate = AppExtensions::FindTransform(m_selector, "FurObj");
  styleTemplate->SetActive(false);
  for (int k = 0; k < kStyleButtons; ++k) {
    const Ref<Node> button = styleTemplate->Clone(styleTemplate->Parent());
    button->SetName("FurObj" + std::to_string(k + 1));
    m_furObjs[static_cast<size_t>(k)] = button;
    // `k` is captured by value, giving each button its own index. Names count from 1 and indices
    // from 0: "FurObj1" calls OnStyleClick(0).
    AddClickEvent(button->Get<Button>(), Action([k] { OnStyleClick(k); }));
  }
}

// The input guard.

bool MapManager::AcceptsClick() {
  if (m_lockEvent || IsPlayingAgile()) {
    return false;
  }
  // After a click accepted at 10.0 s, one at 10.2 s is refused and one at 10.5 s accepted. A
  // refused click does not move m_clickTime, so rapid tapping does not prolong the wait.
  return Time::Now() - m_clickTime >= kClickInterval;
}

void MapManager::AddClickEvent(Ref<Button> button, Callback<bool()> action) {
  if (!button) {
    GameDebug::LogError(kTag, "a button of the overlay is missing");
    return;
  }
  button->OnClick().Add([action] {
    if (!AcceptsClick()) {
      return;
    }
    m_clickTime = Time::Now();
    // Running a copy keeps the action alive even if it removes this listener from the button.
    const Callback<bool()> run = action;
    // The action's result picks the sound, so it plays afterwards; the overload below has no
    // result and plays its sound first.
    GameAudioManager::PlaySound(run() ? "sound_button1" : "sound_button_failed");
  });
}

void MapManager::AddClickEvent(Ref<Button> button, Action action) {
  if (!button) {
    GameDebug::LogError(kTag, "a button of the overlay is missing");
    return;
  }
  button->OnClick().Add([action] {
    if (!AcceptsClick()) {
      return;
    }
    m_clickTime = Time::Now();
    GameAudioManager::PlaySound("sound_button1");
    const Action run = action;
    run();
  });
}

// A flag, not a counter: a single UnLockEvent() releases any number of locks.
void MapManager::LockEvent() {
  m_lockEvent = true;
}

void MapManager::UnLockEvent() {
  m_lockEvent = false;
}

bool MapManager::IsPlayingAgile() {
  return m_isPlayingAgile || m_curSelectorMode == MapSelectorMode::PlayingAnim;
}

// Modes.

MapMode MapManager::GetMapMode() {
  return m_curMode;
}

void MapManager::ChangeMode(MapMode mode) {
  // Lasts only if `mode` is already current, since a real change overwrites it below. The first
  // change, None to Hide in Create(), thus still leaves None as the last mode.
  if (m_lastMode == MapMode::None) {
    m_lastMode = mode;
  }
  if (mode == m_curMode) {
    return;
  }
  m_lastMode = m_curMode;
  m_curMode = mode;
  switch (mode) {
    case MapMode::Normal:
      mapBtnList.Show();
      SetCloseBtnActive(false);
      SetPreviewMask(false);
      SetUnderBtnActive(false);
      HoldProgress(false);
      ChangeSelectorMode(MapSelectorMode::Hide);
      HudManager::UnLockEvent();
      break;
    case MapMode::Preview:
      mapBtnList.Show();
      SetCloseBtnActive(true);
      SetUnderBtnActive(false);
      SetPreviewMask(true);
      HudManager::Hide();
      if (const Ref<UIBuildProgressReward> progress = map_parts::ProgressWindow()) {
        progress->ShowProgress();
      }
      ChangeSelectorMode(MapSelectorMode::Hide);
      HudManager::LockEvent();
      break;
    // Leaves the selector's board to the caller, which follows up with ChangeSelectorMode().
    case MapMode::FurnitureSelector:
      HudManager::HideWithoutTopLeft();
      SetUnderBtnActive(true);
      SetPreviewMask(false);
      SetCloseBtnActive(false);
      mapBtnList.Hide();
      HudManager::LockEvent();
      break;
    // Does not touch the HUD's lock; it is Normal that releases it.
    case MapMode::Hide:
      mapBtnList.Hide();
      SetPreviewMask(false);
      ChangeSelectorMode(MapSelectorMode::Hide);
      HoldProgress(false);
      SetUnderBtnActive(false);
      SetCloseBtnActive(false);
      break;
    case MapMode::None:
      break;
  }
}

void MapManager::HoldProgress(bool held) {
  if (const Ref<UIBuildProgressReward> progress = map_parts::ProgressWindow()) {
    progress->needHanging = held;
  }
}

void MapManager::SetUnderBtnActive(bool active) {
  AppExtensions::SetActive(m_underBtn, active);
}

void MapManager::SetCloseBtnActive(bool active) {
  if (!m_closePreviewBtn) {
    return;
  }
  const Ref<Node> button = m_closePreviewBtn->GetNode();
  // Comparing with the present state keeps repeated mode changes from replaying the animation.
  if (active && !button->IsActiveSelf()) {
    PlayThenActivate("previewBtnShow", button, true);
  } else if (!active && button->IsActiveSelf()) {
    PlayThenActivate("previewBtnHide", button, false);
  }
}

void MapManager::SetPreviewMask(bool active) {
  if (App::Skin() != AppSkin::Skin1() || !m_previewMask) {
    return;
  }
  if (active && !m_previewMask->IsActiveSelf()) {
    PlayThenActivate("MapPrefab_ShowMask", m_previewMask, true);
  } else if (!active && m_previewMask->IsActiveSelf()) {
    PlayThenActivate("MapPrefab_HideMask", m_previewMask, false);
  }
}

void MapManager::BoardSetActive(Ref<Node> board, bool active) {
  if (!board || board->IsActiveSelf() == active) {
    return;
  }
  // Blocks taps until the animation's end clears the flag. The early return above must stay ahead
  // of this, as with no animation nothing would clear it.
  m_isPlayingAgile = true;
  PlayThenActivate(active ? "UIMap_WindowShow" : "UIMap_WindowHide", board, active, [] { m_isPlayingAgile = false; });
}

void MapManager::ClosePreview() {
  ChangeMode(MapMode::Normal);
  map_parts::HideProgressWindow();
  HudManager::Show();
}

// ChangeMode() swaps the two modes: returning from the selector to Preview leaves
// FurnitureSelector as the last mode. Anything that depends on m_lastMode has to read it before
// this call.
void MapManager::ReturnToLastMode() {
  ChangeMode(m_lastMode);
}

// The build animation.

void MapManager::OnStartAnim() {
  ChangeSelectorMode(MapSelectorMode::PlayingAnim);
  m_isPlayingAgile = true;
}

void MapManager::OnAnimPlayEnd(bool unlock) {
  m_isPlayingAgile = false;
  const Ref<BuildStateManager> build = BuildStateManager::Instance;
  // While another build sequence is under way the overlay's mode is left alone; just the animation
  // flag has been cleared.
  if (build && build->CurrnetBuildState != UnlockFurnitureState::None) {
    return;
  }
  // A newly bought piece hides the overlay and starts the unlock sequence, if there is a build
  // manager. A restyled one returns to the mode that the selector was opened from, with the HUD
  // kept hidden for the preview.
  if (unlock) {
    ChangeMode(MapMode::Hide);
    if (build) {
      build->SetUnlockFurnitureState(UnlockFurnitureState::StartUnlock);
    }
    return;
  }
  if (m_lastMode != MapMode::Preview) {
    HudManager::Show();
  }
  ReturnToLastMode();
}

// The back key.

bool MapManager::OnBackKey() {
  // The key is reported as not taken while an animation runs.
  if (IsPlayingAgile()) {
    return false;
  }
  // ChangeMode() does nothing visible for None, so going back to it would leave the selector on
  // screen; Normal stands in.
  if (m_lastMode == MapMode::None) {
    m_lastMode = MapMode::Normal;
  }
  if (m_curMode == MapMode::Preview) {
    ClosePreview();
    return true;
  }
  if (m_curMode == MapMode::FurnitureSelector) {
    // Whatever mode the selector was opened from, a piece that was only tried on must leave the room.
    CancleSelect();
    // CancleSelect() returns before it reaches the HUD when no piece or style is selected, so the
    // HUD is shown here as well.
    if (m_lastMode == MapMode::Normal) {
      HudManager::Show();
    }
    ReturnToLastMode();
    return true;
  }
  return false;
}

// Rooms.

void MapManager::OnRoomChange(int chapterId, int roomOrder) {
  // Fitting comes before RefreshFocusData(), which derives the camera limits from the aspect
  // limits set here.
  if (const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(chapterId, roomOrder)) {
    FitRoom(*room);
  }
  RefreshCanBuildList();
  mapBtnList.OnRoomChange(chapterId, roomOrder);
  RefreshFocusData();
}

}  // namespace lh
