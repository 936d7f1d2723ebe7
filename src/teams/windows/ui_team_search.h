#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/ui/ui_window.h"
#include "teams/windows/team_window_parts.h"

namespace lh {

class InputField;
class RecyclingList;

/// Finds a team by its whole name, for a player without one. Every showing starts empty: also after the details of a
/// team found here close again.
class UITeamSearch final : public UIWindow {
 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnBackKey() override;

  void SearchTeam();
  void RefreshSearchTeams(const std::string& text);
  void OnSearchTeams(TeamResult result);
  void OnScrollCell(const Ref<Node>& row, int index);
  void ShowLoading();
  void HideLoading();
  void Close();

  Ref<InputField> inputSearch;
  Ref<RecyclingList> teamListView;
  Ref<Text> textSearchTip;
  Ref<Node> loadingView;
  team_windows::TeamRows teamItems;
  bool isLoading = false;
  /// Counts the showings: a search answered after its showing ended has nothing left to fill.
  int m_showing = 0;
};

}  // namespace lh
