/*
 * Presents a step page by page: the bubble appears, its texts are shown one by one, then the
 * targets are lit and the page waits for the player's action. `m_uiflow` names the phase a page is
 * in and decides what a press does, `m_currentIndex` is the page and `m_dialogIndex` the text
 * within it. The engine hands over the step with `SetData` before `Start`; a fitting press leads
 * through `GoOn` to the next page or to the engine's `End`. Other windows, the HUD and the map are
 * locked while a page is set up and unlocked once it waits.
 */
#include "home_ui/ftue/ui_ftue.h"

#include <algorithm>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map/map_manager.h"
#include "home/story/text_mesh_writer_effect.h"
#include "home_ui/ftue/ftue_press_receiver.h"
#include "home_ui/hud_manager.h"
#include "platform/input/input.h"
#include "platform/render/text/markup.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "shell/data/global_vars.h"
#include "shell/states/map_state_selector.h"

namespace lh {
namespace {

using ContinueType = FtueData::FTUE::ContinueType;
using LightType = FtueData::FTUE::LightType;

/// Presses closer together than this count as one, except for the board's moves, which come in pairs.
constexpr float kSecondsBetweenPresses = 0.3f;

/// Where the skip button stands: on the home screens at the top, between the counters and the settings button; in a
/// level at the bottom right, below the boosters, where the screens from 4:3 to 21:9 all leave room.
constexpr Vec2 kSkipAnchorHome{1, 1};
// An offset from the anchor corner: 176 to the left of the right edge and 24 down from the top.
constexpr Vec2 kSkipAtHome{-176, -24};
constexpr Vec2 kSkipAnchorElsewhere{1, 0};
constexpr Vec2 kSkipElsewhere{-40, 140};

void PlayThen(const char* animation, const Ref<Node>& target, Action then) {
  BaseMode& run = AgileManager::Mode2(animation, target);
  // Attached before `Play`, so that an animation that completes at once still reports it. An empty
  // action attaches nothing.
  if (then) {
    run.OnAllComplete(std::move(then));
  }
  run.Play();
}

/// The characters that a reader sees, leaving out the markup's tags.
size_t VisibleCharacters(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size();) {
    if (const size_t tag = MarkupTagLength(text.substr(offset))) {
      offset += tag;
      continue;
    }
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    // Bytes of the form 10xxxxxx continue a character that was already counted.
    if ((static_cast<unsigned char>(text[offset]) & kContinuationMask) != kContinuation) {
      ++count;
    }
    ++offset;
  }
  return count;
}

bool IsInterfaceNode(const Ref<Node>& node) {
  return node && node->Layer() == LayerNames::IndexOf("UI");
}

bool Contains(const std::vector<Ref<Node>>& nodes, const Ref<Node>& node) {
  return std::ranges::find(nodes, node) != nodes.end();
}

}  // namespace

// ---- The engine's side

void UIFtue::SetData(std::shared_ptr<const FTUE> step) {
  // Only stores the step; the page index is set back by `Start`, so the two calls belong together
  // in this order.
  m_data = std::move(step);
}

void UIFtue::Start() {
  m_currentIndex = 0;
  ShowFtue();
}

void UIFtue::End() {
  // The step may end while a page is still being set up, with everything else locked, so the locks
  // come off first.
  LockOthers(false);
  HideFtue({this, [this] {
              // The state is looked up when the bubble has gone, not when `End` is called, as it
              // may have changed during the animation.
              if (const Ref<lh::State> state = App::Instance->CurentState()) {
                state->UI.Hide<UIFtue>();
              }
            }});
}

void UIFtue::OnEventTrigger(const std::vector<Ref<Node>>& objects) {
  ContinueFtueWithObjectEvent(objects);
}

bool UIFtue::IsFtueObj(const std::vector<Ref<Node>>& objects) const {
  const FtueManager* engine = FtueManager::Instance.Get();
  // An empty list or a null node is refused before any comparison, so the cases below can take the
  // first object. During Pause the action has been taken already, and a further press must not
  // complete the page twice.
  if (objects.empty() || std::ranges::any_of(objects, [](const Ref<Node>& node) { return !node; }) || !HasItem() ||
      (engine && engine->GetState() == FtueManager::FtueState::Pause)) {
    return false;
  }
  const auto same = [&](size_t pressed, size_t target) { return objects[pressed] == m_clickObjs[target]; };
  switch (CurrentItem().action.continueType) {
    case ContinueType::ClickAny:
      return true;
    case ContinueType::ClickFinger:
      return objects.front() == finger;
    // Order does not matter here: with targets {A, B}, a press on {B} gives one match for one
    // object and is accepted, while {C} gives none.
    case ContinueType::ClickObj: {
      size_t matches = 0;
      for (size_t pressed = 0; pressed < objects.size(); ++pressed) {
        for (size_t target = 0; target < m_clickObjs.size(); ++target) {
          matches += same(pressed, target) ? 1 : 0;
        }
      }
      return matches >= objects.size();
    }
    case ContinueType::DragObj:
    // Compared position by position, since a move has a direction: with targets {A, B}, the
    // objects {A, B} give two matches, {B, A} give none, and {A} alone gives one, which is too
    // few. The test for at least one match refuses an empty target list.
    case ContinueType::DoubleClick: {
      size_t matches = 0;
      for (size_t position = 0; position < objects.size() && position < m_clickObjs.size(); ++position) {
        matches += same(position, position) ? 1 : 0;
      }
      return matches >= 1 && matches >= m_clickObjs.size();
    }
  }
  return false;
}

void UIFtue::ContinuePauseFtue() {
  // After a board move `GoOn` has already raised the index, so this shows the following page;
  // otherwise it shows the same page again.
  ShowFtue();
}

bool UIFtue::IsAction(FtueManager::ContinueType type) const {
  // While a page is being set up its action does not count yet, although the index already points
  // to it.
  return HasItem() && m_uiflow != FtueUIFlow::ShowFtue && CurrentItem().action.continueType == type;
}

Ref<Node> UIFtue::PressArea() const {
  return m_pressArea;
}

// ---- The window

void UIFtue::OnCreate() {
  BindParts();
  if (ui_maskArea) {
    ui_maskArea->SetActive(false);
  }
  if (ui_maskAll) {
    ui_maskAll->SetActive(false);
    // The colour as laid out in the window is remembered here, before a page is shown.
    if (const Ref<Image> image = ui_maskAll->Get<Image>()) {
      m_fullMaskColor = image->GetColor();
    }
  }
  AddClickEvent(Find<Button>("ButtonSkip"), Action(this, &UIFtue::OnClickSkip));
}

void UIFtue::BindParts() {
  // A part that is not found stays null, which is why the rest of the code tests most parts before
  // use.
  ui_maskArea = Find<Node>("Mask1");
  ui_maskAll = Find<Node>("Mask2");
  finger = Find<Node>("FingerPoint");
  ftueDialog = Find<Node>("FtueDialog");
  content = Find<Text>("Content");
  m_dialogTween = content ? content->GetNode()->Get<TextMeshWriterEffect>() : Ref<TextMeshWriterEffect>();
  m_lightPanel = Find<Node>("LightPanel");
  fingerClick = Find<Node>("FingerClick");
  fingerDrag = Find<Node>("FingerDrag");
  fingerDoubleClick = Find<Node>("FingerDoubleClick");
  buttonSkip = Find<Node>("ButtonSkip");
  m_pressArea = Find<Node>("PressReceiver");
  if (m_pressArea) {
    // Marked once for the overlay's whole life and switched on and off later, unlike the targets,
    // whose marks come and go with each page.
    m_pressReceiver = FtuePressReceiver::Add(m_pressArea);
    m_pressReceiver->SetEnabled(false);
  }
  if (finger) {
    // The engine reports the finger itself when it is pressed, and the page compares it with the finger.
    m_fingerReceiver = FtuePressReceiver::Add(finger);
  }
}

/// The board and the room come and go with their states, while the overlay stays: their masks are looked up afresh.
void UIFtue::BindSceneMasks() {
  // Searched only while the reference is empty. The canvas is taken from the mask's parent, so
  // both are renewed together.
  if (!game_Mask) {
    game_Mask = Find("Mask", GlobalVars::matchRoot);
    const Ref<Node> boardMaskParent = game_Mask ? game_Mask->Parent() : Ref<Node>();
    maskCanvas = boardMaskParent ? boardMaskParent->Get<Canvas>() : Ref<Canvas>();
  }
  if (!map_Mask && GlobalVars::sceneRoot) {
    map_Mask = GlobalVars::sceneRoot->FindPath("Room/Mask");
  }
}

void UIFtue::OnPreShow() {
  UIWindow::OnPreShow();
  // The skip button takes one click per showing of the window, so the flag is lowered here.
  m_clickedSkip = false;
  if (!buttonSkip) {
    return;
  }
  const Ref<Box> box = buttonSkip->Get<Box>();
  const bool home = MapStateSelector::IsMapState(App::Instance->CurentState());
  // Both anchors are the same point, so the button keeps its size and only its place changes.
  box->SetAnchors(home ? kSkipAnchorHome : kSkipAnchorElsewhere, home ? kSkipAnchorHome : kSkipAnchorElsewhere);
  box->SetAnchoredPosition(home ? kSkipAtHome : kSkipElsewhere);
}

void UIFtue::OnUpdate() {
  // The engine drops presses unless a page waits, so during the texts the overlay reads them
  // itself; a press anywhere on the screen counts.
  if (m_uiflow == FtueUIFlow::ShowText && Input::PressPosition()) {
    OnPressInText();
  }
  PlayFinger();
}

void UIFtue::OnClickSkip() {
  FtueManager* engine = FtueManager::Instance.Get();
  // A skip counts only once the page waits for its action, and the flag stops a second click from
  // ending the step again while the window is still closing.
  if (!engine || engine->GetState() != FtueManager::FtueState::WaitingAction || m_clickedSkip) {
    return;
  }
  m_clickedSkip = true;
  engine->End(false);
}

/// While a page is being set up nothing else takes input; while it waits, the masks and the engine decide.
void UIFtue::LockOthers(bool locked) {
  if (HudManager::IsAcitve()) {
    locked ? HudManager::LockEvent() : HudManager::UnLockEvent();
  }
  locked ? MapManager::LockEvent() : MapManager::UnLockEvent();
  for (const Ref<UIWindow>& window : UIWindowManager::Instance->GetUIWindows()) {
    // The overlay leaves itself out, or it would lock its own skip button. Windows that are not
    // active at the moment of the call are not touched.
    if (window && window.Get() != this && window->Activite()) {
      locked ? window->LockEvent() : window->UnLockEvent();
    }
  }
}

const UIFtue::Item& UIFtue::CurrentItem() const {
  // `HasItem` must hold: a null step is not caught here, and an index out of range throws.
  return m_data->items.at(static_cast<size_t>(m_currentIndex));
}

bool UIFtue::HasItem() const {
  return m_data && m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_data->items.size());
}

bool UIFtue::IsBoardMoveItem() const {
  // These are the moves after which the board has to settle; the same actions in a step of another
  // trigger type go straight on to the next page.
  const ContinueType type = CurrentItem().action.continueType;
  return m_data->condition.type == FTUE::TriggerType::GameStart &&
         (type == ContinueType::DragObj || type == ContinueType::DoubleClick);
}

// ---- A page from its start to its action

void UIFtue::ShowFtue() {
  if (!HasItem()) {
    LogError("the step has no page at " + std::to_string(m_currentIndex));
    return;
  }
  // From here until the bubble starts to appear, presses are ignored and `IsAction` answers false.
  m_uiflow = FtueUIFlow::ShowFtue;
  // Rises with each showing, so the same page shown twice has two different numbers.
  ++m_pageSerial;
  LockOthers(true);
  m_isDialogShow = true;
  if (!Activite()) {
    App::Instance->CurentState()->UI.Show<UIFtue>();
  }
  transform->MakeLastSibling();
  // The targets, lights and mask of the page before must be forgotten before the mask of this one
  // is prepared.
  ClearItemState();
  if (finger) {
    finger->SetActive(false);
  }
  // Looked up for each page, since `Reset` drops the camera when a page is hidden.
  m_pointCamera = ftueDialog ? Mode1Agile::GetWorkingCamera(ftueDialog->WorldPosition()) : Ref<Camera>();
  BindSceneMasks();
  PrepareMask();
  if (ftueDialog) {
    ftueDialog->SetActive(true);
    // The bubble is placed before `ShowDialog` plays its animation, so it appears where this page
    // wants it.
    LoadViewData(CurrentItem().view);
  }
  ShowDialog();
}

void UIFtue::ClearItemState() {
  m_lightParents.clear();
  m_lightObjs.clear();
  // Only the lists are emptied here; taking the marks off the nodes is the work of `Reset`.
  m_receivers.clear();
  m_clickObjs.clear();
  m_fingerIndexs.clear();
  m_fingerTos.clear();
  m_dialogIndex = 0;
  m_fingerPlay = -1;
  m_fingerFrom = DVec3(0);
  if (m_dialogTween) {
    m_dialogTween->Reset();
  }
  current_mask = nullptr;
  if (content) {
    content->SetText("");
  }
  SetPressAreaEnabled(false);
}

void UIFtue::LoadViewData(const FTUE::ViewData& view) {
  // The anchor is the node under the overlay named like the enum value. If there is none, the
  // bubble keeps its former place.
  const Ref<Node> anchor = transform->Find(EnumName(view.anchor));
  if (!anchor) {
    LogError("no anchor " + std::string(EnumName(view.anchor)));
    return;
  }
  // The parent is changed first because the position, scale and angles that follow are relative to
  // it.
  ftueDialog->SetParent(anchor, Keep::World);
  ftueDialog->SetLocalPosition(view.pos);
  ftueDialog->SetLocalScale(view.scale);
  ftueDialog->SetLocalAngles(view.rotation);
  if (m_lightPanel) {
    ftueDialog->SetSiblingIndex(m_lightPanel->SiblingIndex());
  }
}

void UIFtue::ShowDialog() {
  m_uiflow = FtueUIFlow::ShowDialog;
  // Plays for each text of the page, not just the first, as `OnPressInText` comes back here for
  // the next one.
  PlayThen("ShowFTUE", ftueDialog, {this, &UIFtue::OnDialogShown});
}

void UIFtue::OnDialogShown() {
  // The step may have ended or moved on while the animation played; its completion is then
  // ignored.
  if (m_uiflow != FtueUIFlow::ShowDialog || !HasItem()) {
    return;
  }
  const Item& item = CurrentItem();
  const FTUE::LanguageContent& text = item.contents.at(static_cast<size_t>(m_dialogIndex));
  if (content) {
    // A text with a duration starts out empty, to be typed later; one with duration 0 stands there
    // at once.
    content->SetText(text.txtDuration != 0 ? std::string() : LocalizationManager::GetLocalizationStr(text.key));
  }
  ShowMaskOfItem();
}

void UIFtue::ShowFtueText() {
  m_uiflow = FtueUIFlow::ShowText;
  SetPressAreaEnabled(true);
  const FTUE::LanguageContent& text = CurrentItem().contents.at(static_cast<size_t>(m_dialogIndex));
  const std::string words = LocalizationManager::GetLocalizationStr(text.key);
  // Without a duration or without the typing effect the text is set whole and counted as shown
  // immediately.
  if (text.txtDuration <= 0 || !m_dialogTween) {
    if (content) {
      content->SetText(words);
    }
    OnTextShown();
    return;
  }
  if (m_dialogTween->IsActive()) {
    // A press while the text types shows it whole.
    m_dialogTween->Finish();
    return;
  }
  // `content` needs no test here, since the effect was taken from its node and exists only if the
  // text was found.
  content->SetMarkup(true);
  content->SetText(words);
  // The quotient is the time for one character: a duration of 2 over 40 visible characters gives
  // 0.05. The lower bound of 1 avoids a division by zero for a text without visible characters.
  m_dialogTween->charsPerSecond = text.txtDuration / static_cast<float>(std::max<size_t>(1, VisibleCharacters(words)));
  // Set before the effect starts, so that its end is not missed.
  m_dialogTween->SetOnFinished({this, &UIFtue::OnTextShown});
  m_dialogTween->StartEffect();
}

void UIFtue::OnTextShown() {
  const Item& item = CurrentItem();
  const int texts = static_cast<int>(item.contents.size());
  // The index now counts the texts shown. With two texts it becomes 1 after the first, and the
  // page waits for a press; after the second it becomes 2, and the targets can be lit.
  if (m_dialogIndex < texts) {
    ++m_dialogIndex;
  }
  // A page that hides its bubble needs one more press, which `OnPressInText` handles, so that the
  // last text can be read.
  if (item.action.hideDialog) {
    return;
  }
  if (m_dialogIndex == texts) {
    ShowHighLigtAndFinger();
  }
}

void UIFtue::ShowHighLigtAndFinger() {
  m_uiflow = FtueUIFlow::WaitingAction;
  // The area covers the whole overlay and would take the presses meant for the targets; it comes
  // back below only where any press will do.
  SetPressAreaEnabled(false);
  if (FtueManager* engine = FtueManager::Instance.Get()) {
    engine->WaitingAction();
  }
  LockOthers(false);
  ChooseFingerTargets();
  LightTargets();
  ShowFinger();
  // Marked last, when the targets are chosen and lit. Without a mark the engine's lookup under the
  // finger would not find the target. Null targets are passed over.
  for (const Ref<Node>& target : m_clickObjs) {
    if (target) {
      m_receivers.push_back(FtuePressReceiver::Add(target));
    }
  }
  SetPressAreaEnabled(CurrentItem().action.continueType == ContinueType::ClickAny);
}

/// Shown only while it takes presses, since it covers everything behind the overlay.
void UIFtue::SetPressAreaEnabled(bool enabled) {
  if (m_pressReceiver) {
    m_pressReceiver->SetEnabled(enabled);
  }
  if (m_pressArea) {
    m_pressArea->SetActive(enabled);
  }
}

// ---- Presses

void UIFtue::ContinueFtueWithObjectEvent(const std::vector<Ref<Node>>& objects) {
  switch (m_uiflow) {
    case FtueUIFlow::ShowFtue:
      return;
    case FtueUIFlow::WaitingAction:
      OnPressWhileWaiting(objects);
      return;
    case FtueUIFlow::ShowText:
      OnPressInText();
      return;
    default:
      // While the bubble appears or goes, a press does nothing but set the time, so a quick second
      // press just after is still held back.
      m_lastClickTime = Time::Now();
  }
}

void UIFtue::OnPressWhileWaiting(const std::vector<Ref<Node>>& objects) {
  const ContinueType type = CurrentItem().action.continueType;
  const bool paired = type == ContinueType::DragObj || type == ContinueType::DoubleClick;
  const float now = Time::Now();
  // With the last press at 10.0, one at 10.2 is dropped and one at 10.4 counts. A dropped press
  // does not move the time, but one on a wrong node does. The two halves of a board move may
  // follow each other faster, so they are exempt.
  if (!paired && now - m_lastClickTime < kSecondsBetweenPresses) {
    return;
  }
  m_lastClickTime = now;
  // `IsFtueObj` must come first: it refuses an empty list, and only then is there a first object
  // to ask about.
  if (!IsFtueObj(objects) || MapRefusesClick(objects.front())) {
    return;
  }
  // Before `GoOn`, because this compares the press with the lit nodes and `GoOn` takes the lights
  // down.
  ClickLiftedButton(objects.front());
  GoOn();
}

/// Texts go on one press at a time; after the last, a page that hides its bubble does so before it waits.
void UIFtue::OnPressInText() {
  const Item& item = CurrentItem();
  const int texts = static_cast<int>(item.contents.size());
  if (m_dialogTween && m_dialogTween->IsActive()) {
    // The text that is being typed shows whole at once.
    m_lastClickTime = Time::Now();
    m_dialogTween->Finish();
    return;
  }
  // The index already points to the next text, so showing the bubble again brings that one.
  if (m_dialogIndex < texts) {
    m_lastClickTime = Time::Now();
    ShowDialog();
    return;
  }
  if (item.action.hideDialog && ftueDialog && ftueDialog->IsActive()) {
    m_uiflow = FtueUIFlow::HideDialog;
    // The page does not wait for this animation: the lines below light the targets at once while
    // the bubble is still leaving. `m_isDialogShow` stays true, so `GoOn` later still cleans up
    // through `HideFtue`.
    PlayThen("HideFTUE", ftueDialog, {this, [this] { ftueDialog->SetActive(false); }});
    if (m_dialogIndex == texts) {
      ShowHighLigtAndFinger();
    }
    return;
  }
  m_lastClickTime = Time::Now();
}

void UIFtue::ClickLiftedButton(const Ref<Node>& pressed) const {
  const bool lit = std::ranges::any_of(m_lightObjs, [](const Ref<Node>& node) { return static_cast<bool>(node); });
  // Only an interface node that this page has lit gets its click from here; board and room nodes
  // are left to their own handling.
  if (!lit || !IsInterfaceNode(pressed) || !Contains(m_lightObjs, pressed)) {
    return;
  }
  if (const Ref<Button> button = pressed->Get<Button>()) {
    // The click is raised by hand, and the touches are then cancelled so that the same touch does
    // not click the button a second time.
    button->OnClick().RaiseGuarded();
    Input::CancelTouches();
  }
}

void UIFtue::GoOn() {
  FtueManager* engine = FtueManager::Instance.Get();
  if (engine) {
    // Leaves WaitingAction before anything else, so that presses during the change of pages are
    // not passed on.
    engine->Pause();
  }
  // With three pages, index 2 is the last: 2 + 1 reaches 3 and the step ends as finished.
  if (m_currentIndex + 1 >= static_cast<int>(m_data->items.size())) {
    if (engine) {
      engine->End(true);
    }
    return;
  }
  if (IsBoardMoveItem()) {
    // The next page comes once the board has settled after the move.
    HideFtue({});
    ++m_currentIndex;
    return;
  }
  const Action next(this, [this] {
    // Raised only when the bubble has gone, so until then the index still names the page that is
    // leaving.
    ++m_currentIndex;
    ShowFtue();
  });
  if (m_isDialogShow) {
    HideFtue(next);
  } else {
    next();
  }
}

void UIFtue::HideFtue(Action continuation) {
  Log("HideFtue");
  m_isDialogShow = false;
  m_uiflow = FtueUIFlow::HideDialog;
  // Masks, lights, finger and marks go at once; only the continuation waits for the bubble's
  // animation. If the bubble is not active, it runs immediately.
  HideMasks();
  Reset();
  if (ftueDialog && ftueDialog->IsActive()) {
    PlayThen("HideFTUE", ftueDialog, {this, [this, continuation] {
                                        // Switched off before the continuation, because that may
                                        // show the next page, which switches the bubble on again.
                                        ftueDialog->SetActive(false);
                                        if (continuation) {
                                          continuation();
                                        }
                                      }});
  } else if (continuation) {
    continuation();
  }
}

void UIFtue::Reset() {
  m_pointCamera = nullptr;
  if (finger) {
    if (const Ref<UIAgileObject> player = finger->Get<UIAgileObject>()) {
      // The finger's animation is stopped while its node is still active, and only then is the
      // node hidden.
      player->Stop(true);
    }
    finger->SetActive(false);
  }
  m_fingerPlay = -1;
  SetPressAreaEnabled(false);
  ResetLights();
  // Targets are nodes of other windows, the board or the room, which live on after the page, so
  // the marks put on them must be taken off before the list is emptied.
  for (const Ref<FtuePressReceiver>& receiver : m_receivers) {
    FtuePressReceiver::Release(receiver);
  }
  m_receivers.clear();
}

}  // namespace lh
