/*
 * Builds a grid of portraits and one of frames from two template cells, and keeps the player's
 * picks in `selectedAvatar` and `selectedFrame` until `OnSave` stores them. A social sign-in
 * narrows the window: the portrait tab, the name field and `SaveName` are then passed over, and
 * the frame alone can change. The cells must exist before a selection is shown, since selecting
 * marks one of them.
 */
#include "cloud/ui_change_name_and_portrait.h"

#include "cloud/portarit_manager.h"
#include "cloud/profile.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home_ui/home_toast.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kTabOn = "kit_tab_on";
constexpr const char* kTabOff = "kit_tab_off";

using profile::HasLogined;

std::string AvatarSprite(int id) {
  return PortaritManager::GetPortraitString(PortaritManager::EPortaritType::Normal, id);
}

/// The toast's key for a name that cannot be saved, or empty.
std::string JudgeName(const std::string& name) {
  // The first test that fails picks the toast, so a blank name never reaches the check for default
  // names, nor a default one the check of length and words.
  if (IsBlank(name)) {
    return "User_WrongName";
  }
  if (profile::IsDefaultName(name)) {
    return "Name_Illegal";
  }
  return profile::JudgeLengthAndWords(name, "User_WrongName");
}

/// Shows each cell's marker only on the cell of that number; cells are numbered from 1.
void MarkCell(const std::vector<Ref<Node>>& cells, std::string_view marker, int id) {
  for (size_t i = 0; i < cells.size(); ++i) {
    // The cell at index 2 is number 3, so an id of 3 lights it and darkens the rest. An id of 0,
    // or one past the end, leaves every cell unmarked.
    AppExtensions::SetActive(AppExtensions::FindTransform(cells[i], marker), static_cast<int>(i) + 1 == id);
  }
}

}  // namespace

void UIChangeNameAndPortrait::OnCreate() {
  inputName = Find<InputField>("InputName");
  buttonOK = Find<Button>("ButtonOK");
  m_avatarRoot = Find<Node>("AvatarRoot");
  m_avatarObj = Find<Node>("PortraitCell");
  m_frameRoot = Find<Node>("FrameRoot");
  m_frameObj = Find<Node>("FrameCell");
  m_TabAvatar = Find<Node>("TabAvatar");
  m_TabFrame = Find<Node>("TabFrame");
  m_Portrait = Find<Image>("Portrait");
  m_PortraitBG = Find<Image>("PortraitBG");
  AddClickEvent(buttonOK, {this, &UIChangeNameAndPortrait::OnSave});
  AddClickEvent("CloseBtn", {this, &UIChangeNameAndPortrait::TriggerBackKey});
  AddClickEvent("FrameBtn", {this, &UIChangeNameAndPortrait::ShowFrameTab});
  AddClickEvent("AvatarBtn", {this, &UIChangeNameAndPortrait::ShowAvatarTab});
  // The templates stay hidden and serve only to be copied; `MakeCell` switches each copy on.
  m_avatarObj->SetActive(false);
  m_frameObj->SetActive(false);
}

void UIChangeNameAndPortrait::OnPreShow() {
  profile::ShowChosenName(inputName);
  BuildAvatarCells();
  // Must follow the building of the cells, or there would be none to mark. The large portrait is
  // set once more on the next line, which covers the cases where this call leaves it alone: a
  // social sign-in, or a stored number outside the list.
  SetSelectedAvatar(PortaritManager::GetUserPortrait());
  profile::ShowUserPortrait(m_Portrait);
  BuildFrameCells();
  SetSelectedFrame(PortaritManager::GetUserPortraitFrame());
  ShowSignIn(HasLogined());
}

// Leaving this way stores nothing, as the picks are held only in the window's fields.
void UIChangeNameAndPortrait::OnBackKey() {
  App::Instance->CurentState()->UI.ClosePop();
}

// The tabs.

void UIChangeNameAndPortrait::ShowAvatarTab() {
  // While signed in the click does nothing and the frame tab stays open.
  if (!HasLogined()) {
    ShowTab(true);
  }
}

void UIChangeNameAndPortrait::ShowFrameTab() {
  ShowTab(false);
}

void UIChangeNameAndPortrait::ShowTab(bool avatars) {
  m_TabAvatar->SetActive(avatars);
  m_TabFrame->SetActive(!avatars);
  AppExtensions::SetSprite(Find<Image>("AvatarBtn"), avatars ? kTabOn : kTabOff);
  AppExtensions::SetSprite(Find<Image>("FrameBtn"), avatars ? kTabOff : kTabOn);
}

void UIChangeNameAndPortrait::ShowSignIn(bool signedIn) {
  // A signed-in player starts on the frames, anyone else on the portraits.
  ShowTab(!signedIn);
  AppExtensions::SetActive(Find<Node>("Icon_FB"), signedIn);
  AppExtensions::SetActive(Find<Node>("Icon_FB_Avatar"), signedIn);
  inputName->SetInteractable(!signedIn);
}

// The cells, made afresh at every showing.

void UIChangeNameAndPortrait::BuildAvatarCells() {
  ClearCells(allAvatar);
  for (int id = 1; id <= PortaritManager::PortraitCount; ++id) {
    // Each handler captures its own copy of `id`, so a later click selects this cell's number and
    // not the last one of the loop.
    const Ref<Node> cell =
        MakeCell(m_avatarObj, m_avatarRoot, id, "Portrait_Cell", Callback(this, [this, id] { SetSelectedAvatar(id); }));
    AppExtensions::SetSprite(AppExtensions::FindComponent<Image>(cell, "Portrait_Cell"), AvatarSprite(id));
    allAvatar.push_back(cell);
  }
}

void UIChangeNameAndPortrait::BuildFrameCells() {
  ClearCells(allFrame);
  for (int id = 1; id <= PortaritManager::PortraitFrameCount; ++id) {
    const Ref<Node> cell =
        MakeCell(m_frameObj, m_frameRoot, id, "PortraitBG_Cell", Callback(this, [this, id] { SetSelectedFrame(id); }));
    AppExtensions::SetSprite(AppExtensions::FindComponent<Image>(cell, "PortraitBG_Cell"),
                             PortaritManager::GetPortraitFrameString(id));
    // Cells are added in rising order of id, because `MarkCell` works out a cell's number from its
    // place in the list.
    allFrame.push_back(cell);
  }
}

Ref<Node> UIChangeNameAndPortrait::MakeCell(const Ref<Node>& cellTemplate, const Ref<Node>& root, int id,
                                            const std::string& button, Action onClick) {
  const Ref<Node> cell =
      App::Instance->CurentState()->Pool.CreateObject(cellTemplate, StateObjectPool::CacheLevel::NoRelease);
  cell->SetParent(root);
  // The id is added to the template's name, so the third copy of `PortraitCell` becomes
  // `PortraitCell3`.
  cell->SetName(cellTemplate->Name() + std::to_string(id));
  cell->SetLocalScale(Vec3(1));
  cell->SetActive(true);
  AddClickEvent(AppExtensions::FindComponent<Button>(cell, button), std::move(onClick));
  return cell;
}

// A pooled copy would keep the click handlers of its earlier showings, so the old cells go for good.
void UIChangeNameAndPortrait::ClearCells(std::vector<Ref<Node>>& cells) {
  for (const Ref<Node>& cell : cells) {
    App::Instance->CurentState()->Pool.Dispose(cell);
  }
  cells.clear();
}

// The choices.

void UIChangeNameAndPortrait::SetSelectedAvatar(int id) {
  // `selectedAvatar` keeps its earlier value here, which does no harm while signed in because
  // `OnSave` then skips the call that would store it.
  if (HasLogined()) {
    return;
  }
  selectedAvatar = id;
  // In a portrait cell `PortraitBG_Cell` is the selection marker; in a frame cell the node of that
  // name is the button and shows the frame itself, and the marker is `PortraitCheck`.
  MarkCell(allAvatar, "PortraitBG_Cell", id);
  // A stored number beyond the list names no picture; the large portrait then shows what the portraits give for it.
  if (id >= 1 && id <= PortaritManager::PortraitCount) {
    AppExtensions::SetSprite(m_Portrait, AvatarSprite(id));
  }
}

// Has no test for a sign-in, since the frame is open to choice with or without one.
void UIChangeNameAndPortrait::SetSelectedFrame(int id) {
  selectedFrame = id;
  MarkCell(allFrame, "PortraitCheck", id);
  AppExtensions::SetSprite(m_PortraitBG, PortaritManager::GetPortraitFrameString(id));
}

void UIChangeNameAndPortrait::OnSave() {
  // Signed in, `SaveName` is not called and only the frame is stored. Signed out, a refused name
  // ends the save before the frame is stored, so the window stays open with nothing kept.
  if (!HasLogined() && !SaveName()) {
    return;
  }
  PortaritManager::SetUserPortraitFrame(selectedFrame);
  profile::Close(*this);
}

/// False, after a toast, when the name cannot be taken.
bool UIChangeNameAndPortrait::SaveName() {
  const std::string name = inputName->Value();
  // The text returned is itself the toast's key. Name and portrait are stored together below,
  // after this check, so a refusal changes neither.
  if (const std::string rejection = JudgeName(name); !rejection.empty()) {
    ShowHomeToast(rejection);
    return false;
  }
  LocalUser::Current().SetNickName(name);
  PortaritManager::SetUserPortrait(selectedAvatar);
  return true;
}

}  // namespace lh
