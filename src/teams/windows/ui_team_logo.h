#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class RecyclingList;

/// Chooses the logo of a team being founded: a tap on one hands it to the team list's form and closes the picker.
/// The number of logos is fixed when it first shows.
class UITeamLogo final : public UIWindow {
 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnBackKey() override { Close(); }

  void OnScrollCell(const Ref<Node>& row, int index);
  void Close();

  Ref<RecyclingList> logoListView;
  bool isInit = false;
};

}  // namespace lh
