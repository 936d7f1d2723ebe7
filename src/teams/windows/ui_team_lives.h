#pragma once

#include <map>
#include <memory>

#include "framework/ui/ui_window.h"
#include "teams/team_records.h"

namespace lh {

class RecyclingList;
class Text;

/// The lives that team mates have sent, to take one by one. With none to take it shows the way to some: joining a
/// team, or asking one's own team in its window.
class UITeamLives final : public UIWindow {
 public:
  UITeamLives();
  ~UITeamLives() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  /// Closes unless a collection runs.
  void OnBackKey() override;

  void RefreshLivesView();
  void ShowLives();
  void OnScrollCell(const Ref<Node>& row, int index);
  void AddLives(const std::shared_ptr<PersonalMessage>& lives);
  void OnAddLives(TeamResult result);
  void OpenTeamList();
  void OpenTeamDialog();
  void Close();
  void ShowLoading();
  void HideLoading();
  void OnDataRequesting();
  void OnDataChecked();

  Ref<Text> textTotalLives;
  Ref<Node> livesView;
  Ref<RecyclingList> liveListView;
  Ref<Node> joinView;
  Ref<Node> requestView;
  Ref<Node> loadingView;
  bool isLoading = false;
};

}  // namespace lh
