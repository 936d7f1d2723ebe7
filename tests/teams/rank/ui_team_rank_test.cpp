/*
 * Drives the leaderboard view on a real canvas and reads back what its rows show. The constructor
 * boots the shell, loads the bundles, creates camera and canvas and then binds the view to the
 * instantiated template, an order in which each step uses the one before. Tests fill the boards
 * through the probe, call Show and look up row objects in the recycling lists by node name. The
 * parameterised tests at the end repeat this with awkward texts on several screen sizes.
 */
#include "teams/rank/ui_team_rank.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/render/sprite.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "rank_fixture.h"
#include "shell/windows/window_test.h"
#include "support/picture.h"

namespace lh {
namespace {

/// The view on a window's ground from the baked content, over boards that the test fills. Set LUMENHALL_PICTURES to a
/// folder to keep what was drawn.
class UITeamRankTest : public RankFixture<ShellWindowTest> {
 protected:
  UITeamRankTest() {
    Boot();
    // The bundles come before the template lookup below, which needs their content.
    for (const char* bundle : {"ui/ui_hud", "ui/ui_team", "ui/ui_samples"}) {
      LoadBundle(bundle);
    }
    m_camera = Node::Create("Camera")->Add<Camera>();
    m_canvas = Node::Create("Canvas")->Add<Canvas>();
    m_canvas->SetCamera(m_camera);
    m_root = Assets::Find<Template>("TeamRankSample")->Instantiate(m_canvas->GetNode());
    // The view is bound to the RankView child, while m_root stays the whole sample, so the lookups
    // by name start above the view.
    m_view.Init(m_root->Find("RankView"));
  }

  void Show() {
    // The list is enabled before the view is shown; DisableList and Hide undo the two when a test
    // closes the view. The frames let the rows be built before a test reads them.
    m_view.EnableList();
    m_view.Show();
    RunFrames(2);
  }

  /// Teams scoring 1000, 990, ...
  void SetTeams(int count) {
    TeamRecords<TeamInfo> teams;
    for (int place = 0; place < count; ++place) {
      teams.push_back(Team("t" + std::to_string(place), 1000 - place * 10,
                           R"(,"teamName":"Team )" + std::to_string(place) +
                               R"(","memberCount":7,"teamLogo":"team_logo_)" + std::to_string(place % 10) + R"(")"));
    }
    // Fills the board without a refresh. The own team is merged in when the view shows the board,
    // so SetOwnTeam may follow this call.
    TeamRankManagerProbe::TeamWorld(m_ranks) = teams;
  }

  Ref<RecyclingList> List(std::string_view name) const { return m_root->Find(name)->Get<RecyclingList>(); }

  static std::string SpriteOf(const Ref<Node>& row, std::string_view name) {
    const Ref<Image> image = row->Find(name)->Get<Image>();
    // An inactive image may still hold a sprite from earlier use of its row, so the node's state
    // is asked first.
    return image->GetNode()->IsActive() ? image->GetSprite()->Name() : "hidden";
  }

  static std::string TextOf(const Ref<Node>& row, std::string_view name) {
    return row->Find(name)->Get<Text>()->GetText();
  }

  bool Shows(std::string_view name) const { return m_root->Find(name)->IsActive(); }

  static Picture Draw(const std::string& name) {
    Picture picture = Picture::OfScreen();
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      // The result is checked, so a folder that cannot be written fails the test instead of
      // silently leaving no picture.
      EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / (name + ".png")));
    }
    return picture;
  }

  Ref<Camera> m_camera;
  Ref<Canvas> m_canvas;
  Ref<Node> m_root;
  UITeamRank m_view;
};

TEST_F(UITeamRankTest, TheOwnTeamInSecondPlaceHasItsMedalOnItsOwnGroundAndStaysInView) {
  SetTeams(40);
  // 995 lies between t0 with 1000 and t1 with 990, which gives row 1. The own team pushes out the
  // last entry, so the list keeps 40 rows.
  SetOwnTeam(Team("t-own", 995, R"(,"teamName":"Ours","memberCount":25)"));
  Show();
  const Ref<RecyclingList> list = List("TeamListView");
  EXPECT_EQ(list->RowCount(), 40);
  EXPECT_EQ(list->PinnedRow(), 1);
  const Ref<Node> own = list->RowObjectOf(1);
  ASSERT_TRUE(own);
  // The second place shows a medal instead of its number, and the own row has a different ground.
  // The fifth place below is the counterpart: number, no medal, plain ground.
  EXPECT_EQ(SpriteOf(own, "ImageRank"), "rank2");
  EXPECT_EQ(TextOf(own, "TextRank"), "");
  EXPECT_EQ(SpriteOf(own, "ImageBG"), "rating_board1_1");
  // The record says 25 members, but the display is capped at 20.
  EXPECT_EQ(TextOf(own, "TextMembers"), "20/20") << "no more than a team holds";
  const Ref<Node> fifth = list->RowObjectOf(4);
  EXPECT_EQ(SpriteOf(fifth, "ImageRank"), "hidden");
  EXPECT_EQ(TextOf(fifth, "TextRank"), "5");
  EXPECT_EQ(SpriteOf(fifth, "ImageBG"), "rating_board1");

  // Scrolled to row 20, the own row 1 is out of view, so the pinned copy has to show it.
  list->RefillFrom(20);
  RunFrames();
  ASSERT_TRUE(list->PinnedRowObject());
  EXPECT_EQ(TextOf(list->PinnedRowObject(), "TextName"), "Ours");
}

TEST_F(UITeamRankTest, AnOwnTeamBelowTheBoardComesLastAndOnlyForAPlayerWithATeam) {
  SetTeams(12);
  // The lowest of the twelve teams has 890 points, so the own team with 1 does not enter the
  // board. It gets an extra row behind it, index 12 of 13, without a number or a medal.
  SetOwnTeam(Team("t-own", 1, R"(,"teamName":"Ours")"));
  Show();
  const Ref<RecyclingList> list = List("TeamListView");
  EXPECT_EQ(list->RowCount(), 13);
  EXPECT_EQ(list->PinnedRow(), 12);
  list->RefillFrom(12);
  RunFrames();
  const Ref<Node> own = list->RowObjectOf(12);
  ASSERT_TRUE(own);
  EXPECT_EQ(TextOf(own, "TextRank"), "Not ranked");
  EXPECT_EQ(SpriteOf(own, "ImageRank"), "hidden");

  // Without a team id the extra row and the pin must go, even though the team service still holds
  // the record.
  LocalUser::Current().SetTeamId("");
  m_view.ShowTeamWorldRank();
  EXPECT_EQ(list->RowCount(), 12);
  EXPECT_EQ(list->PinnedRow(), -1);
}

TEST_F(UITeamRankTest, AnEmptyBoardShowsOnlyItsTip) {
  // The own team alone does not fill an empty board: there is no extra row and no pinned one. Ten
  // teams are just enough for the tip to disappear.
  SetOwnTeam(Team("t-own", 500));
  Show();
  EXPECT_TRUE(Shows("TextRankTips"));
  EXPECT_EQ(List("TeamListView")->RowCount(), 0);
  EXPECT_FALSE(List("TeamListView")->PinnedRowObject());
  SetTeams(10);
  m_view.ShowTeamWorldRank();
  EXPECT_FALSE(Shows("TextRankTips"));
}

TEST_F(UITeamRankTest, PlayerRowsCountThisWeeksHelpsAndKeepADrawnPortrait) {
  TeamManagerProbe::LastSunday(m_teams) = DateTime(2026, 1, 25).AsUtc();
  // Change times are stored as text in milliseconds since 1970. The cast to an integer below keeps
  // std::to_string from writing decimals.
  const double sunday = (DateTime(2026, 1, 25).AsUtc() - DateTime::UnixEpoch()).TotalMilliseconds();
  TeamRecords<TeamMember> members;
  for (int place = 0; place < 10; ++place) {
    members.push_back(Member("p" + std::to_string(place), 300 - place, R"(,"helpTimes":4,"userName":"P")"));
  }
  // All members have four helps, but only those changed since the last Sunday count. One second
  // after it shows 4; one second before it, or no change time at all, shows 0.
  members[0]->Set(team_tables::kModified, std::to_string(static_cast<int64_t>(sunday) + 1000));
  members[1]->Set(team_tables::kModified, std::to_string(static_cast<int64_t>(sunday) - 1000));
  // A ticket moves the name into the TextVipName field, which stays empty in the other rows.
  members[2]->SetHasTicket(true);
  TeamRankManagerProbe::PlayerWorld(m_ranks) = members;
  Show();
  m_view.OpenPlayerRank();
  RunFrames();
  const Ref<RecyclingList> list = List("PlayerListView");
  EXPECT_EQ(TextOf(list->RowObjectOf(0), "TextHelps"), "4");
  EXPECT_EQ(TextOf(list->RowObjectOf(1), "TextHelps"), "0") << "changed before this week";
  EXPECT_EQ(TextOf(list->RowObjectOf(2), "TextHelps"), "0") << "never changed";
  EXPECT_EQ(TextOf(list->RowObjectOf(2), "TextVipName"), "P");
  EXPECT_EQ(TextOf(list->RowObjectOf(1), "TextVipName"), "");
  // This member has no portrait, so one was picked while the row was drawn and its number written
  // into the record: "portrait7" would leave "7". Switching the range and back must show the same
  // one.
  const std::string portrait = SpriteOf(list->RowObjectOf(3), "ImageLogo");
  EXPECT_EQ(members[3]->userHead(), portrait.substr(std::string("portrait").size()));
  EXPECT_TRUE(Shows("ButtonRankTip"));

  m_view.ShowPlayerLocalRank();
  EXPECT_FALSE(Shows("ButtonRankTip"));
  m_view.ShowPlayerWorldRank();
  EXPECT_EQ(SpriteOf(list->RowObjectOf(3), "ImageLogo"), portrait);
}

TEST_F(UITeamRankTest, ReopeningKeepsTheTabAndTheRange) {
  Show();
  EXPECT_FALSE(Shows("ButtonTeamRank"));
  EXPECT_FALSE(Shows("ButtonViewTeam"));
  m_view.OpenPlayerRank();
  m_view.ShowPlayerLocalRank();
  m_view.DisableList();
  m_view.Hide();
  Show();
  EXPECT_EQ(m_view.rankType(), UITeamRank::RankType::Player);
  EXPECT_TRUE(Shows("PlayerRankView"));
  EXPECT_FALSE(Shows("TeamRankView"));
  // Searched below PlayerRankView, so the button checked is the one of the player tab. Its sprite
  // shows which range is selected.
  const Ref<Node> local = m_root->Find("PlayerRankView")->Find("ButtonLocal");
  EXPECT_EQ(local->Get<Image>()->GetSprite()->Name(), "team_btn4");
}

/// Records another client could have written: markup, a pattern, names longer than any client may save, in wide
/// letters, and pictures that name nothing.
class UITeamRankHostileTest : public UITeamRankTest, public testing::WithParamInterface<IVec2> {};

TEST_P(UITeamRankHostileTest, ShowsOtherPlayersTextsAsTheyAreInTheirBoxes) {
  const IVec2 screen = GetParam();
  Screen::SetSize(screen);
  SetTeams(30);
  // A reference to the board itself, so the edits below change the records that the view will
  // draw.
  TeamRecords<TeamInfo>& teams = TeamRankManagerProbe::TeamWorld(m_ranks);
  // Tags and numbered braces would change or break the text if it were read as markup or used as a
  // format string.
  teams[0]->SetTeamName("<b>{1}</b>{0}");
  teams[0]->SetTeamLogo("../../etc/passwd");
  teams[1]->SetTeamName("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ");
  teams[2]->SetTeamName(std::string(300, 'W'));
  teams[3]->SetTeamLogo("team_logo_99");
  teams[4]->SetTeamName("<color=red>Red</color> \n{{2}}");
  SetOwnTeam(Team("t-own", 995, R"(,"teamName":"Our own team","teamLogo":"team_logo_4","memberCount":12)"));
  Show();
  RunFrames();  // An overflowing text or a missing glyph would fail the test here.
  const Ref<RecyclingList> list = List("TeamListView");
  EXPECT_EQ(TextOf(list->RowObjectOf(0), "TextName"), "<b>{1}</b>{0}");
  EXPECT_EQ(SpriteOf(list->RowObjectOf(0), "ImageLogo"), "team_logo_0");
  // The third team is in row 3, not 2, because the own team with 995 slides in behind t0. Its 300
  // letters are cut to 15 and an ellipsis.
  EXPECT_EQ(TextOf(list->RowObjectOf(3), "TextName"), std::string(15, 'W') + "\u2026");
  Draw(fmt::format("rank_teams_{}x{}", screen.x, screen.y));

  TeamRecords<TeamMember> members;
  for (int place = 0; place < 30; ++place) {
    members.push_back(Member("p" + std::to_string(place), 400 - place,
                             R"(,"userName":"Player )" + std::to_string(place) + R"(","helpTimes":3)"));
  }
  members[0]->SetUserName("<size=300>{0}</size>");
  members[0]->SetUserHead("999");
  members[1]->SetUserName("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ");
  members[1]->SetHasTicket(true);
  members[2]->SetUserName(std::string(100, 'M'));
  members[3]->SetUserHead("<b>");
  TeamRankManagerProbe::PlayerWorld(m_ranks) = members;
  SetOwnMember(Member("me", 12, R"(,"userName":"Me","userHead":"5")"));
  m_view.OpenPlayerRank();
  RunFrames(2);
  EXPECT_EQ(TextOf(List("PlayerListView")->RowObjectOf(0), "TextName"), "<size=300>{0}</size>");
  Draw(fmt::format("rank_players_{}x{}", screen.x, screen.y));
  // Two logos, the path and team_logo_99, and two portraits, "999" and "<b>". Drawing them over
  // several frames must not log them again.
  EXPECT_EQ(TakeErrors().size(), 4u) << "each unknown picture, once";
}

INSTANTIATE_TEST_SUITE_P(Screens, UITeamRankHostileTest,
                         testing::Values(IVec2(1280, 720), IVec2(960, 720), IVec2(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace lh
