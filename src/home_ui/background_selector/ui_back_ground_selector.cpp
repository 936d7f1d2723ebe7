/*
 * Lets the player preview a board picture and then keep or drop it. Two values carry the state:
 * the stored choice in LocalUser, and m_curSelectBg, the pick of this visit. Showing the window
 * copies the first into the second, a tap changes only the second and the board, confirming writes
 * it back, and cancelling redraws the stored one.
 */
#include "home_ui/background_selector/ui_back_ground_selector.h"

#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kFrame = "c_furniture_frame";
constexpr const char* kFrameChosen = "c_furniture_frame_selected";
constexpr const char* kPicturePrefix = "c_gamebackground_";

int StoredBackground() {
  return LocalUser::Current().CurrentSelectGameBg;
}

void ShowOnBoard(int background) {
  if (const Ref<GameLogic> logic = GameLogic::Instance) {
    logic->SetBackGround(background);
  }
}

}  // namespace

void UIBackGroundSelector::OnCreate() {
  AddClickEvent("OkBtn", {this, &UIBackGroundSelector::OnClickConfirm});
  AddClickEvent("CloseBtn", {this, &UIBackGroundSelector::OnClickCancel});
  AddClickEvent("UnderBtn", {this, &UIBackGroundSelector::OnClickCancel});
  const Ref<Node> bgTemplate = Find<Node>("BgObj");
  if (!bgTemplate) {
    return;
  }
  // The template stays hidden as a pattern; ShowSlot later turns each clone on or off by itself.
  bgTemplate->SetActive(false);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const Ref<Node> clone = bgTemplate->Clone(bgTemplate->Parent());
    clone->SetName("BgObj" + std::to_string(slot));
    m_bgObj.at(static_cast<size_t>(slot)) = clone;
    AddClickEvent(clone->Get<Button>(), Callback(this, [this, slot] { OnClickBgBtn(slot); }));
  }
}

void UIBackGroundSelector::OnPreShow() {
  // Cancelling leaves m_curSelectBg on the dropped pick, so each showing must start again from the
  // stored value.
  m_curSelectBg = StoredBackground();
  RefreshBoard();
}

void UIBackGroundSelector::RefreshBoard() {
  // Starting over keeps repeated calls from piling up entries. With 3 and 7 owned the list is 0,
  // 3, 7: slot 2 offers 7 and slots 3 to 9 are hidden.
  m_backGroundList = {kDefaultBackground};
  if (const Ref<GameUserItemManager> items = GameUserItemManager::Instance) {
    const std::vector<int>& owned = items->GetBackGroundList();
    m_backGroundList.insert(m_backGroundList.end(), owned.begin(), owned.end());
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    ShowSlot(slot);
  }
}

void UIBackGroundSelector::ShowSlot(int slot) {
  const Ref<Node>& node = m_bgObj.at(static_cast<size_t>(slot));
  const bool offered = slot < static_cast<int>(m_backGroundList.size());
  AppExtensions::SetActive(node, offered);
  // The node is null when OnCreate found no template to clone.
  if (!node || !offered) {
    return;
  }
  const int background = m_backGroundList.at(static_cast<size_t>(slot));
  AppExtensions::SetSprite(GetChildComponent<Image>("IconBg", node),
                           background == m_curSelectBg ? kFrameChosen : kFrame);
  AppExtensions::SetSprite(GetChildComponent<Image>("IconImg", node), kPicturePrefix + std::to_string(background));
}

void UIBackGroundSelector::OnClickBgBtn(int slot) {
  // Slots past the end of the list offer nothing, and the method is public, so the index is
  // checked before use.
  if (slot < 0 || slot >= static_cast<int>(m_backGroundList.size())) {
    return;
  }
  m_curSelectBg = m_backGroundList.at(static_cast<size_t>(slot));
  ShowOnBoard(m_curSelectBg);
  RefreshBoard();
}

void UIBackGroundSelector::OnClickConfirm() {
  // StoredBackground reads this value, so it must change along with the entry in DB.
  LocalUser::Current().CurrentSelectGameBg = m_curSelectBg;
  DB::SetInt(kStoreKey, m_curSelectBg);
  Close();
}

void UIBackGroundSelector::OnClickCancel() {
  // The board is redrawn only if the pick differs from the stored picture.
  if (m_curSelectBg != StoredBackground()) {
    ShowOnBoard(StoredBackground());
  }
  Close();
}

void UIBackGroundSelector::OnBackKey() {
  OnClickCancel();
}

void UIBackGroundSelector::Close() {
  App::Instance->CurentState()->UI.Hide<UIBackGroundSelector>();
}

}  // namespace lh
