/*
 * Drives the team and player leaderboards, each with a world and a local range, over data that
 * `TeamRankManager` holds. Showing the view refreshes that data, then opens the remembered tab,
 * which opens its remembered range. The four range methods store their range and pass a
 * `RangeView` to `ShowRange`, which sizes, pins and refills the list. The list's row callbacks
 * then pick the board by the stored range and fill a row through the controller kept for its node.
 * `Init` must run before anything else here, since every other step uses the nodes and components
 * it looks up.
 */
#include "teams/rank/ui_team_rank.h"

#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_game_tips.h"
#include "teams/rank/team_rank_config.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_config.h"
#include "teams/team_limits.h"
#include "teams/team_manager.h"
#include "teams/team_pictures.h"
#include "teams/windows/team_window_parts.h"

namespace lh {
namespace {

using team_windows::Fitted;
using team_windows::HelpsText;

constexpr const char* kSelectedRange = "team_btn4";
constexpr const char* kOtherRange = "team_btn5";
constexpr const char* kRowBackground = "rating_board1";
constexpr const char* kOwnRowBackground = "rating_board1_1";
constexpr const char* kMedalHead = "rank";
// Indexes 0 to 2 get the sprites "rank1" to "rank3"; index 3 is the first to show a number, "4".
constexpr int kMedals = 3;
constexpr float kTipSeconds = 2;

// A missing child throws at once, with its name and the parent's path, so a changed layout fails
// during setup rather than at a later use. `parent` itself must not be null.
template <class T>
Ref<T> Part(const Ref<Node>& parent, std::string_view name) {
  const Ref<Node> node = parent->Find(name);
  if (!node) {
    throw std::runtime_error("UITeamRank: no " + std::string(name) + " below " + parent->Path());
  }
  return node->Get<T>();
}

void SetActive(const Ref<Node>& node, bool active) {
  node->SetActive(active);
}

// For a `Ref<Node>` the plain overload above wins over this template, so only components go
// through `GetNode`. The whole object is switched, not just the component.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
  component->GetNode()->SetActive(active);
}

/// The medal of the first three, the place as a number below them, or "not in the ranking" for an own entry that the
/// board does not hold.
void ShowPlace(const Ref<Image>& medal, const Ref<Text>& place, int index, bool inRanking) {
  // `inRanking` has to be tested as well: on a board of two teams the own row below it has index
  // 2, which would otherwise earn the third medal.
  const bool hasMedal = inRanking && index < kMedals;
  SetActive(medal, hasMedal);
  if (hasMedal) {
    AppExtensions::SetSprite(medal, kMedalHead + std::to_string(index + 1));
  }
  if (!inRanking) {
    place->SetText(LocalizationManager::GetLocalizationStr("Team_NotInRank"));
  } else {
    // A medal row gets an empty text because the same row object may have shown a number for
    // another index before.
    place->SetText(hasMedal ? std::string() : std::to_string(index + 1));
  }
}

/// Each row object gets its controller the first time it is filled. A row past the board's end is the own entry,
/// which the board does not hold; without one, the row stays as it is.
template <class Item, class Record>
void FillRow(std::map<const Node*, std::unique_ptr<Item>>& items, const Ref<Node>& row, int index,
             const TeamRecords<Record>& board, const std::shared_ptr<Record>& own) {
  // Keyed by the row's node and not by its index, since a row object can be filled again for
  // another index. `operator[]` adds an empty pointer for a node not met before, which the check
  // below turns into a controller.
  std::unique_ptr<Item>& item = items[row.Get()];
  if (!item) {
    item = std::make_unique<Item>(row);
  }
  // With 50 records, indexes 0 to 49 come from the board and index 50 is the own entry. The cast
  // keeps the comparison signed.
  if (index < static_cast<int>(board.size())) {
    item->RefreshView(board[static_cast<size_t>(index)], index, true);
  } else if (own) {
    item->RefreshView(own, index, false);
  }
}

}  // namespace

// ---- The rows

UITeamRank::UITeamItem::UITeamItem(const Ref<Node>& row)
    : m_transform(row),
      m_imageBG(Part<Image>(row, "ImageBG")),
      m_imageRank(Part<Image>(row, "ImageRank")),
      m_textRank(Part<Text>(row, "TextRank")),
      m_imageLogo(Part<Image>(row, "ImageLogo")),
      m_textName(Part<Text>(row, "TextName")),
      m_textMembers(Part<Text>(row, "TextMembers")),
      m_textScore(Part<Text>(row, "TextScore")) {}

// Sets every part of the row on each call, because the row may still show another team. `team`
// must not be null.
void UITeamRank::UITeamItem::RefreshView(const std::shared_ptr<TeamInfo>& team, int index, bool inRanking) {
  m_teamInfo = team;
  AppExtensions::SetSprite(m_imageBG, TeamRankManager::IsOwnTeam(*team) ? kOwnRowBackground : kRowBackground);
  ShowPlace(m_imageRank, m_textRank, index, inRanking);
  AppExtensions::SetSprite(m_imageLogo, team_pictures::LogoSprite(*team));
  m_textName->SetText(Fitted(team->teamName(), team_limits::kTeamNameMax));
  const int capacity = TeamConfig::Instance().teamCapacity;
  // The count is capped for display: 31 members with a capacity of 30 read "30/30".
  m_textMembers->SetText(Format("{0}/{1}", std::min(team->memberCount(), capacity), capacity));
  m_textScore->SetText(std::to_string(team->teamScore()));
}

UITeamRank::UIPlayerItem::UIPlayerItem(const Ref<Node>& row)
    : m_transform(row),
      m_imageBG(Part<Image>(row, "ImageBG")),
      m_imageRank(Part<Image>(row, "ImageRank")),
      m_textRank(Part<Text>(row, "TextRank")),
      m_imageLogo(Part<Image>(row, "ImageLogo")),
      m_textName(Part<Text>(row, "TextName")),
      m_textVipName(Part<Text>(row, "TextVipName")),
      m_textHelps(Part<Text>(row, "TextHelps")),
      m_textLevel(Part<Text>(row, "TextLevel")) {}

// Like the team row, it overwrites all that an earlier player left in the row. The own background
// depends on the member alone, so it also marks an own entry below the board.
void UITeamRank::UIPlayerItem::RefreshView(const std::shared_ptr<TeamMember>& member, int index, bool inRanking) {
  m_teamMember = member;
  AppExtensions::SetSprite(m_imageBG, TeamRankManager::IsOwnMember(*member) ? kOwnRowBackground : kRowBackground);
  ShowPlace(m_imageRank, m_textRank, index, inRanking);
  AppExtensions::SetSprite(m_imageLogo, team_pictures::PortraitSprite(*member));
  const std::string name = Fitted(member->userName(), team_limits::kPlayerNameMax);
  team_windows::ShowPlayerName(m_textName, m_textVipName, name, member->hasTicket());
  m_textHelps->SetText(HelpsText(*member));
  m_textLevel->SetText(std::to_string(member->userLevel()));
}

// ---- Setting up and showing

void UITeamRank::Init(const Ref<Node>& root) {
  m_transform = root;
  m_buttonTeamRank = Part<Button>(root, "ButtonTeamRank");
  m_buttonPlayerRank = Part<Button>(root, "ButtonPlayerRank");
  m_buttonViewTeam = Part<Button>(root, "ButtonViewTeam");
  m_buttonRankTip = Part<Button>(root, "ButtonRankTip");
  m_textRankTips = Part<Text>(root, "TextRankTips");
  // Both views must be found before the parts below them are. "ButtonWorld" and "ButtonLocal"
  // exist under each view, so they are looked up from their own view and not from `root`.
  m_teamRankView = root->Find("TeamRankView");
  m_playerRankView = root->Find("PlayerRankView");
  m_buttonTeamWorld = Part<Button>(m_teamRankView, "ButtonWorld");
  m_buttonTeamLocal = Part<Button>(m_teamRankView, "ButtonLocal");
  m_teamListView = Part<RecyclingList>(m_teamRankView, "TeamListView");
  m_buttonPlayerWorld = Part<Button>(m_playerRankView, "ButtonWorld");
  m_buttonPlayerLocal = Part<Button>(m_playerRankView, "ButtonLocal");
  m_playerListView = Part<RecyclingList>(m_playerRankView, "PlayerListView");

  m_buttonTeamRank->OnClick().Add(this, &UITeamRank::OpenTeamRank);
  m_buttonPlayerRank->OnClick().Add(this, &UITeamRank::OpenPlayerRank);
  m_buttonTeamWorld->OnClick().Add(this, &UITeamRank::ShowTeamWorldRank);
  m_buttonTeamLocal->OnClick().Add(this, &UITeamRank::ShowTeamLocalRank);
  m_buttonPlayerWorld->OnClick().Add(this, &UITeamRank::ShowPlayerWorldRank);
  m_buttonPlayerLocal->OnClick().Add(this, &UITeamRank::ShowPlayerLocalRank);
  m_buttonRankTip->OnClick().Add(this, &UITeamRank::OnClickRankTip);
  m_teamListView->SetRowCallback({this, &UITeamRank::OnScrollTeamList});
  m_playerListView->SetRowCallback({this, &UITeamRank::OnScrollPlayerList});
  SetActive(m_buttonViewTeam, false);
}

void UITeamRank::Show() {
  // Comes before a tab is opened, because opening one reads the board's length and the own place
  // straight away.
  TeamRankManager::Instance->RefreshRank();
  SetActive(m_transform, true);
  if (m_rankType == RankType::Player) {
    OpenPlayerRank();
  } else {
    OpenTeamRank();
  }
}

// Leaves the tab and both ranges as they are, so the next `Show` returns to them.
void UITeamRank::Hide() {
  SetActive(m_transform, false);
}

void UITeamRank::EnableList() {
  m_teamListView->SetEnabled(true);
  m_playerListView->SetEnabled(true);
}

void UITeamRank::DisableList() {
  m_teamListView->SetEnabled(false);
  m_playerListView->SetEnabled(false);
}

// The open tab's button is hidden and the other one shown, so only the tab not in view can be
// chosen. The view is activated before its range fills the list.
void UITeamRank::OpenTeamRank() {
  m_rankType = RankType::Team;
  SetActive(m_playerRankView, false);
  SetActive(m_buttonTeamRank, false);
  SetActive(m_buttonPlayerRank, true);
  SetActive(m_teamRankView, true);
  if (m_teamRankRange == RankRange::Local) {
    ShowTeamLocalRank();
  } else {
    ShowTeamWorldRank();
  }
}

void UITeamRank::OpenPlayerRank() {
  m_rankType = RankType::Player;
  SetActive(m_teamRankView, false);
  SetActive(m_buttonPlayerRank, false);
  SetActive(m_buttonTeamRank, true);
  SetActive(m_playerRankView, true);
  if (m_playerRankRange == RankRange::Local) {
    ShowPlayerLocalRank();
  } else {
    ShowPlayerWorldRank();
  }
}

// Hides the view only: `m_rankType` and the tab buttons keep their state, and a later `Show` opens
// the tab stored there.
void UITeamRank::CloseTeamRank() {
  SetActive(m_teamRankView, false);
}

void UITeamRank::ClosePlayerRank() {
  SetActive(m_playerRankView, false);
}

// ---- The four ranges

void UITeamRank::ShowTeamWorldRank() {
  // Stored before `ShowRange` refills the list, since `OnScrollTeamList` finds its board through
  // this field. Set later, rows could be filled from the other range while the row count belongs
  // to this one.
  m_teamRankRange = RankRange::World;
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  // `RangeView` holds references to the member handles, so it serves for this call only and is not
  // to be kept. The selected button comes first, the other second; the local variant swaps them.
  ShowRange({m_buttonTeamWorld, m_buttonTeamLocal, m_teamListView, static_cast<int>(ranks.GetTeamWorldRank().size()),
             ranks.GetTeamWorldOrder(), TeamRankManager::OwnTeam() != nullptr, false});
}

void UITeamRank::ShowTeamLocalRank() {
  m_teamRankRange = RankRange::Local;
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  ShowRange({m_buttonTeamLocal, m_buttonTeamWorld, m_teamListView, static_cast<int>(ranks.GetTeamLocalRank().size()),
             ranks.GetTeamLocalOrder(), TeamRankManager::OwnTeam() != nullptr, false});
}

void UITeamRank::ShowPlayerWorldRank() {
  m_playerRankRange = RankRange::World;
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  // The only range that passes true for `showTip`, so the tip button disappears as soon as another
  // range is shown.
  ShowRange({m_buttonPlayerWorld, m_buttonPlayerLocal, m_playerListView,
             static_cast<int>(ranks.GetPlayerWorldRank().size()), ranks.GetPlayerWorldOrder(),
             TeamRankManager::OwnMember() != nullptr, true});
}

void UITeamRank::ShowPlayerLocalRank() {
  m_playerRankRange = RankRange::Local;
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  ShowRange({m_buttonPlayerLocal, m_buttonPlayerWorld, m_playerListView,
             static_cast<int>(ranks.GetPlayerLocalRank().size()), ranks.GetPlayerLocalOrder(),
             TeamRankManager::OwnMember() != nullptr, false});
}

/// An empty board shows only its tip. Otherwise the own entry is pinned, and when the board does not hold it, it
/// comes as one more row below the last.
void UITeamRank::ShowRange(const RangeView& range) {
  // Both button nodes need an `Image` of their own, as the sprite is set on the button's node and
  // not on a child.
  AppExtensions::SetSprite(range.selected->GetNode()->Get<Image>(), kSelectedRange);
  AppExtensions::SetSprite(range.other->GetNode()->Get<Image>(), kOtherRange);
  const bool empty = range.count == 0;
  SetActive(m_textRankTips, empty);
  int rows = range.count;
  // An order of -1 means the board does not hold the own entry. With 100 records and order 7, row
  // 7 is pinned among 100 rows; with order -1 and an own record, row 100 is pinned among 101. An
  // empty board gives 0 rows and pin -1, even when an own record exists.
  int pinned = empty ? -1 : range.order;
  if (!empty && range.order == -1 && range.hasOwn) {
    pinned = range.count;
    rows = range.count + 1;
  }
  // The row count goes first, so that a pinned index equal to the board's length already lies
  // within the list, and the refill comes last, when both are set.
  range.list->SetRowCount(rows);
  range.list->SetPinnedRow(pinned);
  range.list->RefillFrom(0);
  SetActive(m_buttonRankTip, range.showTip);
}

// Evaluated anew for each row filled, so it follows the current range. It returns a reference to
// the manager's board, not a copy.
const TeamRecords<TeamInfo>& UITeamRank::TeamBoard() const {
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  return m_teamRankRange == RankRange::World ? ranks.GetTeamWorldRank() : ranks.GetTeamLocalRank();
}

const TeamRecords<TeamMember>& UITeamRank::PlayerBoard() const {
  const TeamRankManager& ranks = *TeamRankManager::Instance;
  return m_playerRankRange == RankRange::World ? ranks.GetPlayerWorldRank() : ranks.GetPlayerLocalRank();
}

// ---- Filling rows

void UITeamRank::OnScrollTeamList(const Ref<Node>& row, int index) {
  FillRow(m_teamItems, row, index, TeamBoard(), TeamRankManager::OwnTeam());
}

// Own entry and board are read at the time of filling, not when the range was opened. The index
// matches the one `ShowRange` counted: below the board's length a record, at that length the own
// entry.
void UITeamRank::OnScrollPlayerList(const Ref<Node>& row, int index) {
  FillRow(m_playerItems, row, index, PlayerBoard(), TeamRankManager::OwnMember());
}

void UITeamRank::OnClickRankTip() {
  const std::string tip = LocalizationManager::GetLocalizationStr("Team_PlayerRankTip");
  // The localized text is itself the format pattern, and the configured `rankModifiedDay` is its
  // argument.
  const std::string text = Format(tip, TeamRankConfig::Instance().rankModifiedDay);
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(text, kTipSeconds, false);
}

}  // namespace lh
