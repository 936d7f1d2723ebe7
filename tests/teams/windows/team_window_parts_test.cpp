/*
 * Fills the baked layouts of the team windows from records and reads the resulting labels and
 * sprites back from the nodes. Each test instantiates a layout under one canvas, binds a view or
 * row object to a node of it, and refreshes that object with a record built from JSON. State of
 * the service that a row depends on, such as the last Sunday or the sent messages, is set through
 * the probe before the refresh.
 */
#include "teams/windows/team_window_parts.h"

#include <gmock/gmock.h>

#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/windows/window_test.h"
#include "teams/rank/rank_fixture.h"
#include "teams/windows/ui_team_info.h"

namespace lh {
namespace {

/// The rows and facts of the team windows on their baked layouts, filled from records that other clients wrote.
class TeamWindowPartsTest : public RankFixture<ShellWindowTest> {
 protected:
  TeamWindowPartsTest() {
    Boot();
    for (const char* bundle : {"ui/ui_hud", "ui/ui_team"}) {
      LoadBundle(bundle);
    }
    // The layouts are instantiated below this canvas, and the test that runs frames draws them
    // through this camera.
    m_camera = Node::Create("Camera")->Add<Camera>();
    m_canvas = Node::Create("Canvas")->Add<Canvas>();
    m_canvas->SetCamera(m_camera);
  }

  Ref<Node> Layout(const std::string& window) {
    return Assets::Find<Template>(window)->Instantiate(m_canvas->GetNode());
  }

  static std::string Shown(const Ref<Node>& parent, std::string_view name) {
    return parent->Find(name)->Get<Text>()->GetText();
  }

  // True when the label does not interpret markup, so tags in a player's text appear as typed.
  static bool Plain(const Ref<Node>& parent, std::string_view name) {
    return !parent->Find(name)->Get<Text>()->Style().markup;
  }

  // An inactive image may still hold a sprite, so the node's own active flag is looked at first
  // and the sprite's name is not reported for it.
  static std::string SpriteOf(const Ref<Node>& parent, std::string_view name) {
    const Ref<Image> image = parent->Find(name)->Get<Image>();
    return image->GetNode()->IsActiveSelf() ? image->GetSprite()->Name() : "hidden";
  }

  Ref<Camera> m_camera;
  Ref<Canvas> m_canvas;
};

// A faulty or hostile client may have written anything: markup, a format pattern, a name past the limit, a logo that
// is a path, a count past the capacity, an activity that is no member.
TEST_F(TeamWindowPartsTest, AHostileTeamShowsAsPlainTextInItsBoxes) {
  const Ref<Node> view = Layout("UITeamInfo")->Find("TeamInfoView");
  team_windows::TeamFacts facts;
  facts.Bind(view);
  facts.Show(*Team("t1", 12,
                   R"(,"teamName":"<b>{1}</b>ABCDEFGHIJKLMNOP","teamLogo":"../../secret",)"
                   R"("memberCount":25,"activity":7)"));
  // The tags and braces count as ordinary characters: `<b>{1}</b>` is 10 long, five letters bring
  // it to 15, and an ellipsis replaces the remaining 11 of the 26.
  EXPECT_EQ(Shown(view, "TextName"), "<b>{1}</b>ABCDE\u2026");
  EXPECT_EQ(SpriteOf(view, "ImageLogo"), "team_logo_0");
  // A count above the capacity is shown as stored, whereas one below zero is raised to 0, as the
  // next test shows.
  EXPECT_EQ(Shown(view, "TextCapacity"), "25/20");
  EXPECT_EQ(Shown(view, "TextActivity"), "7");
  EXPECT_EQ(Shown(view, "TextType"), "Closed");
  for (const char* label : {"TextName", "TextCapacity", "TextScore", "TextActivity", "TextLevel", "TextType"}) {
    EXPECT_TRUE(Plain(view, label)) << label;
  }
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the logo of record 't1' is unknown")));
}

TEST_F(TeamWindowPartsTest, ACountBelowZeroShowsNoneAndCharactersNoFontHasAreLeftOutSilently) {
  const Ref<Node> view = Layout("UITeamInfo")->Find("TeamInfoView");
  team_windows::TeamFacts facts;
  facts.Bind(view);
  facts.Show(*Team("t1", 12, R"(,"teamName":"Owls\u202e of \u591c","teamLogo":"team_logo_1","memberCount":-5)"));
  EXPECT_EQ(Shown(view, "TextCapacity"), "0/20");
  EXPECT_EQ(Shown(view, "TextName"), "Owls of \u591c");
  const Ref<Node> row = Layout("UITeamInfo")->Find("MemberListView")->Find("Row");
  UITeamInfo::UIMemberItem item(row);
  item.RefreshView(Member("u1", 80, R"(,"userName":"\u202eAnn")"), 0);
  EXPECT_EQ(Shown(row, "TextName"), "Ann");
  // Drawn: a missing glyph of the game's own texts is a fault, and none is left here to report.
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(TeamWindowPartsTest, AMemberRowShowsThisWeeksHelpsAndAPlaceBelowTheMedals) {
  // The week starts on Sunday 25 January. Ann's record was last changed at 1769000000 seconds, 21
  // January, so her 4 helps belong to an earlier week and show as 0. Bo's 1769600000 is 28
  // January, so his 4 count.
  TeamManagerProbe::LastSunday(m_teams) = DateTime(2026, 1, 25);
  const Ref<Node> row = Layout("UITeamInfo")->Find("MemberListView")->Find("Row");
  UITeamInfo::UIMemberItem item(row);
  const std::string stale = R"(,"userName":"<b>Ann</b>","helpTimes":4,"_modified":1769000000000)";
  // The second argument is a zero-based place: 4 reads "5", with no medal.
  item.RefreshView(Member("u1", 80, stale), 4);
  EXPECT_EQ(Shown(row, "TextName"), "<b>Ann</b>");
  EXPECT_TRUE(Plain(row, "TextName"));
  EXPECT_EQ(Shown(row, "TextHelps"), "0");
  EXPECT_EQ(Shown(row, "TextRank"), "5");
  EXPECT_EQ(SpriteOf(row, "ImageRank"), "hidden");

  // The same row is filled again, so the medal must reappear and the "5" left by Ann must be
  // cleared.
  item.RefreshView(Member("u2", 90, R"(,"userName":"Bo","helpTimes":4,"_modified":1769600000000)"), 0);
  EXPECT_EQ(Shown(row, "TextHelps"), "4");
  EXPECT_EQ(SpriteOf(row, "ImageRank"), "rank1");
  EXPECT_EQ(Shown(row, "TextRank"), "");
}

TEST_F(TeamWindowPartsTest, AJoinRowSaysPendingOnlyForARequestThatStillWaits) {
  const Ref<Node> row = Layout("UITeamList")->Find("TeamListView")->Find("Row");
  team_windows::TeamRow item(row, "Team_Btn_Join");
  const std::shared_ptr<TeamInfo> team = Team("t1", 0, R"(,"teamName":"Owls")");
  struct Case {
    const char* request;
    const char* label;
  };
  for (const Case& each : {Case{R"({"teamId":"t1","messageType":2,"content":"Request"})", "Pending"},
                           Case{R"({"teamId":"t1","messageType":2,"content":"Disagree"})", "Join"},
                           Case{R"({"teamId":"t2","messageType":2,"content":"Request"})", "Join"}}) {
    // The assignment replaces the whole sent list, so one request is known per case. The third
    // waits as well, but for team t2, and must not mark the row of t1.
    TeamManagerProbe::Sent(m_teams) = {Record<TeamMessage>(each.request)};
    item.RefreshView(team);
    EXPECT_EQ(Shown(row->Find("ButtonView"), "Text"), each.label) << each.request;
  }
}

}  // namespace
}  // namespace lh
