#include "home/ui_menu_mode.h"

#include <algorithm>
#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "home/ui_stage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/data/global_vars.h"

namespace lh {

const char* MenuModeCell::BoardOf(int index, int next) {
  if (index == next) {
    return kNextBoard;
  }
  return index < next ? kPassedBoard : kLockedBoard;
}

void MenuModeCell::Initialize() {
  message = GetNode()->Find("Message") ? GetNode()->Find("Message")->Get<Text>() : Ref<Text>();
  image = GetNode()->Get<Image>();
  button = GetNode()->Get<Button>();
  // A plain binding: the list needs neither the window's guard nor its sound.
  button->OnClick().Add(Callback(this, [this] { ReportClick(); }));
}

void MenuModeCell::UpdateContent(int index) {
  const int next = GlobalVars::CurStageNum - 1;
  const char* board = BoardOf(index, next);
  // Named for the level it shows now, so that a script can find it.
  GetNode()->SetName("Level" + std::to_string(index + 1));
  message->SetText(std::to_string(index + 1));
  AppExtensions::SetSprite(image, board);
  AppExtensions::SetActive(message, board != kLockedBoard);
  // The passed and locked marks are parts of the cell, shown with their board.
  AppExtensions::SetActive(GetNode()->Find("Passed"), board == kPassedBoard);
  AppExtensions::SetActive(GetNode()->Find("Locked"), board == kLockedBoard);
}

void UIMenuMode::OnCreate() {
  gridView = Find<RecyclingGrid>("GridView");
  if (const Ref<Node> cell = Find<Node>("Cell"); cell && !cell->Get<MenuModeCell>()) {
    cell->Add<MenuModeCell>();
  }
  MessageCenter::Instance().AddListener(MessageName::ON_STAGE_NUMBER_CHANGE,
                                        Callback(this, &UIMenuMode::OnStageChange));
}

void UIMenuMode::OnPreShow() {
  gridView->SetItemCount(GlobalVars::CurrentStageToRoomConfig.MaxStageCount);
  gridView->SetCellClickAction(Callback(this, &UIMenuMode::Onclick));
  OnStageChange();
}

/// Selects the item after the next level's, as the list always has, but centres the next level's own cell: centring
/// the item after it would cut that cell at the grid's top edge whenever it ends a row.
void UIMenuMode::OnStageChange() {
  const int next = GlobalVars::CurStageNum;
  gridView->SetSelectedIndex(next);
  gridView->ScrollToItem(std::max(next - 1, 0), kScrollSeconds, Ease::InOutQuint);
}

void UIMenuMode::Onclick(int id) {
  if (id + 1 == GlobalVars::CurStageNum) {
    App::Instance->CurentState()->UI.Get<UIStage>()->PopStageInfo(false);
  }
}

void UIMenuMode::OnDestroy() {
  MessageCenter::Instance().RemoveListener(MessageName::ON_STAGE_NUMBER_CHANGE,
                                           Callback(this, &UIMenuMode::OnStageChange));
}

}  // namespace lh
