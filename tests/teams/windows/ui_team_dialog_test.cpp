#include "teams/windows/ui_team_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "drive/commands.h"
#include "drive/run.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/device/launch_options.h"
#include "support/team_flows.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

TEST(UITeamDialogTest, AMessagesAgeReadsInTheLargestTwoUnitsPastEachStrictLimit) {
  const struct {
    TimeSpan age;
    const char* text;
  } cases[] = {
      {TimeSpan::FromSeconds(0), "0min0sec ago"},   {TimeSpan::FromSeconds(90), "1min30sec ago"},
      {TimeSpan::FromMinutes(60), "60min0sec ago"}, {TimeSpan::FromMinutes(61), "1h1min ago"},
      {TimeSpan::FromMinutes(125), "2h5min ago"},   {TimeSpan::FromHours(24), "24h0min ago"},
      {TimeSpan::FromHours(50), "2d2h ago"},
  };
  for (const auto& [age, text] : cases) {
    EXPECT_EQ(UITeamDialog::AgeText(age), text) << age.ToString();
  }
}

TEST(UITeamDialogTest, OnlyLeadersActOnMatesAndCoLeadersOnlyRemovePlainMembers) {
  using Actions = UITeamDialog::MemberActions;
  const struct {
    MemberType player;
    MemberType tapped;
    bool tappedIsPlayer;
    Actions actions;
  } cases[] = {
      {MemberType::Leader, MemberType::Member, false, Actions::CoLeaderAndKickOut},
      {MemberType::Leader, MemberType::CoLeader, false, Actions::CoLeaderAndKickOut},
      {MemberType::Leader, MemberType::Leader, true, Actions::None},
      {MemberType::CoLeader, MemberType::Member, false, Actions::KickOut},
      {MemberType::CoLeader, MemberType::CoLeader, false, Actions::None},
      {MemberType::CoLeader, MemberType::Leader, false, Actions::None},
      {MemberType::CoLeader, MemberType::CoLeader, true, Actions::None},
      {MemberType::Member, MemberType::Member, false, Actions::None},
      {MemberType::Member, MemberType::Leader, false, Actions::None},
  };
  for (const auto& [player, tapped, self, actions] : cases) {
    EXPECT_EQ(UITeamDialog::ActionsOn(player, tapped, self), actions)
        << EnumName(player) << " on " << EnumName(tapped) << (self ? " (self)" : "");
  }
}

/// The leader of a new open team, with the members' list open after two team mates, picked by the backend's
/// stand-ins (a different two at each run), have joined it.
constexpr std::string_view kLeaderWithMates[] = {LH_TEAMS_FROM_THE_HOME("30"), LH_LEADER_WITH_MATES};

class UITeamDialogQuestionTest : public testing::Test {
 protected:
  UITeamDialogQuestionTest() {
    LaunchOptions options;
    options.data_dir = m_data.Path().string();
    options.Apply(LaunchOptions::DefaultData::Fresh);
    for (const std::string_view line : kLeaderWithMates) {
      drive::Perform(m_run, line);
    }
  }

  std::string Get(const std::string& what) {
    const drive::Reply reply = drive::Perform(m_run, "get " + what);
    return reply && reply->is_string() ? std::string(reply->as_string()) : std::string();
  }

  /// Taps the first row's member and one of the actions that open below it; answers the question it asks.
  std::string Ask(std::string_view action) {
    drive::Perform(m_run, "tap UITeamDialog/MembersView/MemberListView/Content/Row");
    drive::Perform(m_run, "run 1");
    drive::Perform(m_run, "tap UITeamDialog/MembersView/EditMemberView/" + std::string(action));
    drive::Perform(m_run, "run 1");
    return Get("text UIMessageBox/TextTips");
  }

  void Agree() {
    drive::Perform(m_run, "tap UIMessageBox/ButtonRight");
    drive::Perform(m_run, "run 3");
  }

  TempFolder m_data;
  drive::Run m_run{drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()}};
};

TEST_F(UITeamDialogQuestionTest, EveryQuestionOnAMemberNamesTheMemberTapped) {
  const std::string name = Get("text UITeamDialog/MembersView/MemberListView/Content/Row/TextName");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(Ask("ButtonCoLeader"), "Make " + name + " a co-leader?");
  Agree();
  ASSERT_EQ(Get("text UITeamDialog/MembersView/MemberListView/Content/Row/TextName"), name);
  EXPECT_EQ(Ask("ButtonCoLeader"), "Remove " + name + " as co-leader?");
  drive::Perform(m_run, "tap UIMessageBox/ButtonLeft");
  drive::Perform(m_run, "run 1");
  EXPECT_EQ(Ask("ButtonKickOut"), "Remove " + name + " from the team?");
}

}  // namespace
}  // namespace lh
