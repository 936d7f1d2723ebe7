#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/date_time.h"
#include "platform/core/ref.h"
#include "teams/team_records.h"

namespace lh {

namespace team_messages {
struct Kind;
}

class Button;
class Image;
class InputField;
class RecyclingList;
class Text;
class UITeamRank;

/// The team window of a member: the team's messages (chat, lives requests, join requests, gifts and notices), its
/// members with the leaders' actions on them, and the leaderboards. It only shows what `TeamManager` holds and calls
/// its operations; its lists change when the service reports, or after the player's own operations.
///
/// Buttons inside rows take plain listeners, without the window's click sound and guard.
class UITeamDialog final : public UIWindow {
 public:
  /// A row of the message list: one of its five sub-views shows, by the message's kind.
  class UIMessageItem final : public Tracked {
   public:
    UIMessageItem(UITeamDialog& dialog, const Ref<Node>& row);
    void RefreshView(const std::shared_ptr<TeamMessage>& message, bool hasTicket);

   private:
    void ShowDialog(const TeamMessage& message, bool own);
    void ShowLives(const TeamMessage& message, bool own);
    void ShowJoinRequest(const TeamMessage& message);
    void ShowGift(const TeamMessage& message);
    /// A notice of its kind: the sender's name, and the content where that is a player's name.
    void ShowNotice(const team_messages::Kind& kind);
    void ShowTips(const std::string& text);
    /// Only `view` of the five shows, and the row takes its height; none and no height without a view.
    void Choose(const Ref<Node>& view);
    /// A bubble sits to the right for the player's own messages and to the left for others'.
    void PlaceBubble(const Ref<Node>& view, const Ref<Image>& left, const Ref<Image>& right, bool own);
    std::string SenderName() const;
    void ShowLoading();
    void HideLoading();
    void SendLive();
    void OnSendLive(TeamResult result);
    void AgreeJoin();
    void DisagreeJoin();
    void OnAnswerJoin(TeamResult result);
    void GetBattlePassGift();
    void OnGetBattlePassGift(TeamResult result);
    void GetBattlePass();

    UITeamDialog& m_dialog;
    Ref<Node> m_row;
    Ref<Node> dialogView;
    Ref<Text> textUserName;
    Ref<Text> textVipName;
    Ref<Text> textContent;
    Ref<Text> textTime;
    /// Says that the backend refused the player's line.
    Ref<Node> textNotSent;
    Ref<Image> imageDialogLeft;
    Ref<Image> imageDialogRight;
    Ref<Node> liveView;
    Ref<Text> textLiveUserName;
    Ref<Text> textLiveVipName;
    Ref<Image> imageLives;
    Ref<Text> textLives;
    Ref<Button> buttonSendLive;
    Ref<Image> imageLiveLeft;
    Ref<Image> imageLiveRight;
    Ref<Node> requestJoinView;
    Ref<Text> textRequestUser;
    Ref<Node> battlePassView;
    Ref<Text> textBattlePassUser;
    Ref<Text> textBattlePassCoin;
    Ref<Button> buttonClaimGift;
    /// Stands in the claim button's place once the player has the gift.
    Ref<Node> imageClaimed;
    Ref<Button> buttonGetBattlePass;
    Ref<Node> tipsView;
    Ref<Text> textTips;
    std::shared_ptr<TeamMessage> message;
    bool hasTicket = false;
  };

  /// What the player may do to a tapped member.
  enum class MemberActions : uint8_t { None, KickOut, CoLeaderAndKickOut };

  /// A row of the member list; a tap on it asks the window for the member actions.

  class UIMemberItem final : public Tracked {
   public:
    UIMemberItem(UITeamDialog& dialog, const Ref<Node>& row);
    void RefreshView(const std::shared_ptr<TeamMember>& member, int index);
    /// Opens the actions below the member's board, growing the row by them, or closes them.
    void ShowActions(MemberActions actions);
    const std::shared_ptr<TeamMember>& teamMember() const { return member; }

   private:
    Ref<Node> row;
    Ref<Node> board;
    Ref<Node> editView;
    Ref<Button> buttonCoLeader;
    Ref<Text> textCoLeader;
    Ref<Image> imageBG;
    Ref<Button> buttonSelect;
    Ref<Image> imageRank;
    Ref<Text> textRank;
    Ref<Text> textName;
    Ref<Text> textVipName;
    Ref<Text> textLevel;
    Ref<Text> textLeader;
    Ref<Text> textHelps;
    std::shared_ptr<TeamMember> member;
  };

  static MemberActions ActionsOn(MemberType player, MemberType tapped, bool tappedIsPlayer);
  /// "1min30sec ago", "2h5min ago", "2d2h ago": in English in every language.
  static std::string AgeText(TimeSpan age);

  UITeamDialog();
  ~UITeamDialog() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnUpdate() override;
  /// Closes unless an operation runs.
  void OnBackKey() override;

  void BindMessageView();
  void BindMembersView();
  void ShowMessageView();
  void ShowMembersView();
  void ShowRankView();
  /// The open view's tab is drawn as chosen.
  void MarkTab(const Ref<Button>& open);
  void RefreshTeamInfo();
  void OnMessageScrollCell(const Ref<Node>& row, int index);
  void OnMemberScrollCell(const Ref<Node>& row, int index);
  /// False when the service refused at once, so that the button sounds its refusal.
  bool SendRequest();
  void OnSendRequest(TeamResult result);
  void ClickSendMessage();
  void SendMessage(const std::string& content);
  void OnSendMessage(TeamResult result);
  void OnClickMember(const Ref<Node>& memberCell);
  /// The actions on a member open below the row of the member tapped, wherever it is filled.
  bool IsOpenFor(const TeamMember& member) const;
  void HideEditView();
  void SetCoLeader();
  void KickOut();
  std::string TappedName() const;
  void AskAboutMember(const std::string& tips, Action onAgree);
  void ChangeCoLeader();
  void RemoveMember();
  void OnMemberAction(TeamResult result);
  void OpenAbout();
  void Close();
  void ShowLoading();
  void HideLoading();
  void OnDataRequesting();
  void OnDataChecked();
  void OnDataRequestFail();
  /// The rows in view show anew where they stand, a refused line with its mark.
  void OnDialogRefused();
  /// Where the chat shows from: the oldest line, or the newest, after the player's own.
  enum class ListStart : uint8_t { First, Newest };
  void ShowData(ListStart start);
  /// Where the player stands in the members list; -1 where not there.
  int OwnMemberIndex() const;

  Ref<Image> imageLogo;
  Ref<Button> buttonMessage;
  Ref<Node> messageView;
  Ref<RecyclingList> dialogListView;
  Ref<Node> textRequestTime;
  Ref<Text> textRequestTimeLabel;
  Ref<InputField> inputMessage;
  std::map<const Node*, std::unique_ptr<UIMessageItem>> messageItems;
  Ref<Button> buttonMembers;
  Ref<Node> membersView;
  Ref<RecyclingList> memberListView;
  Ref<Text> textCapacity;
  std::map<const Node*, std::unique_ptr<UIMemberItem>> memberItems;
  Ref<Button> buttonRank;
  std::unique_ptr<UITeamRank> uiTeamRank;
  Ref<Node> loadingView;
  /// Says that the team's data could not be read, in place of what the lists would show.
  Ref<Node> cannotLoadView;
  /// The member shown by the row last tapped: the actions and their question are about this one, whatever the list
  /// shows by the time the player agrees.
  std::shared_ptr<TeamMember> m_tappedMember;
  /// What the open actions offer on that member; `None` while they are closed.
  MemberActions m_openActions = MemberActions::None;
  bool isLoading = false;
  bool m_requestRefused = false;
};

}  // namespace lh
