#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/ref.h"
#include "teams/team_records.h"

namespace lh {

class Button;
class Image;
class Node;
class RecyclingList;
class Text;

/// The four leaderboards inside a team window: a team tab and a player tab, each with a world and a local range, a
/// list with medals for the first three places, and the player's own team or entry marked and pinned in view. It is no
/// window but a part of one: the host makes it on its child "RankView" when it is created, and drives it. It only reads
/// what `TeamRankManager` prepared; a row ignores taps. The tab and ranges last as long as the host window.
///
/// Its buttons and rows call their handlers directly, without the window's click sound and guard.
class UITeamRank final : public Tracked {
 public:
  enum class RankType : uint8_t { Team = 0, Player = 1 };
  enum class RankRange : uint8_t { World = 0, Local = 1 };

  /// A row of the team list.
  class UITeamItem {
   public:
    /// Binds the row's children. A tap on the row does nothing.
    explicit UITeamItem(const Ref<Node>& row);
    /// `inRanking` clear: the own team below a list that does not hold it, placed "Team_NotInRank".
    void RefreshView(const std::shared_ptr<TeamInfo>& team, int index, bool inRanking);
    const Ref<Node>& transform() const { return m_transform; }
    const std::shared_ptr<TeamInfo>& teamInfo() const { return m_teamInfo; }

   private:
    Ref<Node> m_transform;
    Ref<Image> m_imageBG;
    Ref<Image> m_imageRank;
    Ref<Text> m_textRank;
    Ref<Image> m_imageLogo;
    Ref<Text> m_textName;
    Ref<Text> m_textMembers;
    Ref<Text> m_textScore;
    std::shared_ptr<TeamInfo> m_teamInfo;
  };

  /// A row of the player list.
  class UIPlayerItem {
   public:
    explicit UIPlayerItem(const Ref<Node>& row);
    /// A record without a portrait gets a drawn one kept in it, in memory only, so that the row keeps it.
    void RefreshView(const std::shared_ptr<TeamMember>& member, int index, bool inRanking);
    const Ref<Node>& transform() const { return m_transform; }
    const std::shared_ptr<TeamMember>& teamMember() const { return m_teamMember; }

   private:
    Ref<Node> m_transform;
    Ref<Image> m_imageBG;
    Ref<Image> m_imageRank;
    Ref<Text> m_textRank;
    Ref<Image> m_imageLogo;
    Ref<Text> m_textName;
    Ref<Text> m_textVipName;
    Ref<Text> m_textHelps;
    Ref<Text> m_textLevel;
    std::shared_ptr<TeamMember> m_teamMember;
  };

  /// Looks up the children below `root`, binds the buttons and the lists' row callbacks, hides "ButtonViewTeam".
  void Init(const Ref<Node>& root);
  /// Prepares the leaderboards again, shows the view and opens the remembered tab.
  void Show();
  void Hide();
  /// Before the host shows, and before it hides.
  void EnableList();
  void DisableList();
  void OpenTeamRank();
  void OpenPlayerRank();
  void ShowTeamWorldRank();
  void ShowTeamLocalRank();
  void ShowPlayerWorldRank();
  void ShowPlayerLocalRank();
  void OnScrollTeamList(const Ref<Node>& row, int index);
  void OnScrollPlayerList(const Ref<Node>& row, int index);
  /// A toast of the player world leaderboard's cut-off.
  void OnClickRankTip();
  void CloseTeamRank();
  void ClosePlayerRank();

  RankType rankType() const { return m_rankType; }
  RankRange teamRankRange() const { return m_teamRankRange; }
  RankRange playerRankRange() const { return m_playerRankRange; }

 private:
  /// What one range shows: its board's length, where the own entry stands in it, and whether there is an own record
  /// to add below a board that does not hold it.
  struct RangeView {
    const Ref<Button>& selected;
    const Ref<Button>& other;
    const Ref<RecyclingList>& list;
    int count;
    int order;
    bool hasOwn;
    bool showTip;
  };

  void ShowRange(const RangeView& range);
  const TeamRecords<TeamInfo>& TeamBoard() const;
  const TeamRecords<TeamMember>& PlayerBoard() const;

  Ref<Node> m_transform;
  Ref<Button> m_buttonTeamRank;
  Ref<Node> m_teamRankView;
  Ref<Button> m_buttonTeamWorld;
  Ref<Button> m_buttonTeamLocal;
  Ref<RecyclingList> m_teamListView;
  std::map<const Node*, std::unique_ptr<UITeamItem>> m_teamItems;
  Ref<Button> m_buttonPlayerRank;
  Ref<Node> m_playerRankView;
  Ref<Button> m_buttonPlayerWorld;
  Ref<Button> m_buttonPlayerLocal;
  Ref<RecyclingList> m_playerListView;
  std::map<const Node*, std::unique_ptr<UIPlayerItem>> m_playerItems;
  Ref<Button> m_buttonRankTip;
  Ref<Text> m_textRankTips;
  Ref<Button> m_buttonViewTeam;
  RankType m_rankType = RankType::Team;
  RankRange m_teamRankRange = RankRange::World;
  RankRange m_playerRankRange = RankRange::World;
};

}  // namespace lh
