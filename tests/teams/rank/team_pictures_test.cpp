/*
 * Checks the mapping from the picture names in team and member records to sprite names. Values
 * outside the known set must still end in a drawable sprite: a fixed one for logos, a picked one
 * that stays with the record for portraits.
 */
#include "teams/team_pictures.h"

#include <gmock/gmock.h>

#include "rank_fixture.h"

namespace lh {
namespace {

using TeamPictures = RankTest;

TEST_F(TeamPictures, OnlyALogoOfTheSetNamesItsSprite) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("team_logo_7")", "team_logo_7"},  {R"("team_logo_0")", "team_logo_0"},
      {R"("team_logo_10")", "team_logo_0"}, {R"("team_logo_-1")", "team_logo_0"},
      {R"("team_logo_07")", "team_logo_0"}, {R"("../kit/kit_panel")", "team_logo_0"},
      {R"("team_logo_3x")", "team_logo_0"}, {"4", "team_logo_0"},
  };
  int id = 0;
  for (const auto& [logo, sprite] : cases) {
    const auto team = Record<TeamInfo>(R"({"_id":"t)" + std::to_string(++id) + R"(","teamLogo":)" + logo + "}");
    EXPECT_EQ(team_pictures::LogoSprite(*team), sprite) << logo;
    // The second lookup must give the same sprite and log nothing new, which the error count below
    // relies on.
    EXPECT_EQ(team_pictures::LogoSprite(*team), sprite) << logo;
  }
  // A record without a logo takes the same fallback but counts as no error. The six errors come
  // from the values 10, -1, 07, the path, 3x and the bare 4.
  EXPECT_EQ(team_pictures::LogoSprite(TeamInfo()), "team_logo_0");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(errors.size(), 6u) << "once for each record that names an unknown one";
  // The refused value itself must not be copied into the log.
  EXPECT_THAT(errors, testing::Each(testing::Not(testing::HasSubstr("kit_panel"))));
}

TEST_F(TeamPictures, APortraitOutsideTheSetIsDrawnOnceAndKept) {
  const std::pair<const char*, std::optional<const char*>> cases[] = {
      {R"("userHead":"10")", "portrait10"},
      {R"("userHead":"1")", "portrait1"},
      {R"("userHead":3)", "portrait3"},
      {R"("userHead":"0")", {}},
      {R"("userHead":"11")", {}},
      {R"("userHead":"<b>")", {}},
      {"", {}},
  };
  int id = 0;
  for (const auto& [head, sprite] : cases) {
    // The last case has no portrait field, so the comma is left out too and the JSON stays valid.
    const std::string more = *head ? std::string(",") + head : "";
    const auto member = Record<TeamMember>(R"({"_id":"m)" + std::to_string(++id) + "\"" + more + "}");
    const std::string first = team_pictures::PortraitSprite(*member);
    if (sprite) {
      EXPECT_EQ(first, *sprite) << head;
    } else {
      // The pick is not fixed, so one digit from 1 to 9 is accepted; the second call below must
      // then repeat it.
      EXPECT_THAT(first, testing::MatchesRegex("portrait[1-9]")) << head;
    }
    EXPECT_EQ(team_pictures::PortraitSprite(*member), first) << "kept in the record";
  }
  // The three are "0", "11" and "<b>".
  EXPECT_EQ(TakeErrors().size(), 3u) << "a record without a portrait is no fault";
}

}  // namespace
}  // namespace lh
