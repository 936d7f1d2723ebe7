#include "teams/windows/ui_team_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lh
