#pragma once

#include <map>
#include <memory>

#include "framework/ui/ui_window.h"
#include "teams/windows/team_window_parts.h"

namespace lh {

class Image;
class RecyclingList;
class Text;

/// One team in detail with its members, and the way to join it. It shows the service's current team, which its
/// opener sets first.
class UITeamInfo final : public UIWindow {
 public:
  /// A row of the member list.
  class UIMemberItem {
   public:
    explicit UIMemberItem(const Ref<Node>& row);
    void RefreshView(const std::shared_ptr<TeamMember>& member, int index);

   private:
    Ref<Image> imageRank;
    Ref<Text> textRank;
    Ref<Text> textName;
    Ref<Text> textVipName;
    Ref<Text> textLevel;
    Ref<Text> textHelps;
  };

  UITeamInfo();
  ~UITeamInfo() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  /// Closes at once, also while a request runs.
  void OnBackKey() override;

  void RefreshTeamInfo();
  void RefreshMember();
  void OnRefreshMember(TeamResult result);
  void OnScrollCell(const Ref<Node>& row, int index);
  void JoinTeam();
  void OnJoinTeam(TeamResult result);
  void ShowLoading();
  void HideLoading();
  void OnDataRequesting();
  void OnDataChecked();
  void OnDataRequestFail();
  void RefillMembers();
  void Close();

  Ref<Node> teamInfoView;
  team_windows::TeamFacts teamFacts;
  Ref<Button> buttonJoinTeam;
  Ref<Text> textJoinLabel;
  Ref<Text> textJoinReward;
  Ref<RecyclingList> memberListView;
  Ref<Node> loadingView;
  std::map<const Node*, std::unique_ptr<UIMemberItem>> memberItems;
  bool isLoading = false;
};

}  // namespace lh
