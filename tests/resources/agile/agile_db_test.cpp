/*
 * Checks the animation database, the asset that edits animations and the curve helpers beside
 * them. The first test loads tables from JSON into the one shared database, which is why it
 * unloads before it begins. The others build their steps and assets by hand and check validity,
 * timing, naming, removal and merging.
 */
#include <map>

#include "platform/core/wall_clock.h"
#include "resources/agile/agile_asset.h"
#include "resources/agile/agile_test.h"
#include "resources/agile/bezier_utils.h"

namespace lh {
namespace {

using testing::ElementsAre;

/// Tables that are not given are empty.
void LoadTables(std::map<std::string_view, std::string> rows) {
  // Looking up a name that was not given adds an empty row, which makes an empty list of values;
  // this is why the map is taken by value.
  AgileDBRuntime::LoadFrom([&](std::string_view name) { return R"({"values":[)" + rows[name] + "]}"; });
}

TEST(AgileDB, LoadsOnceAndBindsStepsByName) {
  AgileDBRuntime::Unload();
  // Two tweeners with the same id make the load fail and leave no database behind.
  EXPECT_ANY_THROW(LoadTables({{"TweenerPos", R"({"id":"S"},{"id":"S"})"}}));
  EXPECT_FALSE(AgileDB::Instance());

  // The step finds its tweeners by its name "S". It asks for alpha but has no such row, and it has
  // a colour row but does not ask for colour, so neither can play.
  LoadTables({{"Agile", R"({"Name":"A","datas":[{"name":"S","usePos":true,"useAlpha":true}]})"},
              {"TweenerPos", R"({"id":"S","duration":1,"to":{"x":5}})"},
              {"TweenerColor", R"({"id":"S"})"},
              {"WindowSchema", R"({"objectId":"W","Show":"first"},{"objectId":"W","Show":"second"})"}});
  // The database is already loaded, so this changes nothing and "A" is still found below.
  LoadTables({});
  const Ref<AgileDB> database = AgileDB::Instance();
  const std::shared_ptr<AgileData> step = database->GetAgile("A")->GetData("S");
  EXPECT_TRUE(step->CanPlayPos());
  EXPECT_FALSE(step->CanPlayAlpha());
  EXPECT_TRUE(step->colorData && !step->CanPlayColor());
  // The row gives no curve, and the default is a straight line.
  EXPECT_NEAR(step->posData->curve.Evaluate(0.25f), 0.25f, 1e-4f);
  step->posData->hanging = true;
  EXPECT_FALSE(step->CanPlayPos());
  EXPECT_FALSE(database->Contains("a"));
  // Of two window rows with the same id the first wins, whereas the tweeners above refuse a
  // duplicate.
  EXPECT_EQ(database->GetWindowSchema("W")->Show, "first");
  EXPECT_FALSE(database->GetWindowSchema("w"));
}

TEST(AgileDB, ValidityAndTimingOfAStep) {
  AgileData step;
  EXPECT_FALSE(step.Valid());
  step.usePos = true;
  // A wanted tweener without data still counts as valid. Once it has data, the data must change
  // something, and a duration alone does not.
  EXPECT_TRUE(step.Valid());
  step.posData = std::make_shared<TweenerData_Pos>();
  step.posData->duration = 0.5f;
  EXPECT_FALSE(step.Valid());

  step.useColor = true;
  step.colorData = std::make_shared<TweenerData_Color>();
  step.colorData->duration = 1;
  step.colorData->dely = 0.2f;
  step.colorData->type = Style::Loop;
  EXPECT_FALSE(step.Valid());
  step.colorData->to.a = 0.99f;
  EXPECT_TRUE(step.Valid());
  // With true the loop is left out and the position's 0.5 remains; with false the colour counts
  // with its delay, 1 + 0.2.
  EXPECT_FLOAT_EQ(step.GetMaxTime(true), 0.5f);
  EXPECT_FLOAT_EQ(step.GetMaxTime(false), 1.2f);
}

TEST(AgileAsset, NamesGroupsAndRemovesSteps) {
  WallClock::Set(DateTime(2026, 1, 31, 14, 5, 6));
  AgileAsset asset;
  // The hour is written on a twelve-hour clock, so 14 becomes 02.
  EXPECT_EQ(asset.CreateAgile("Fly")->name, "20260131020506.000_Fly_1");
  EXPECT_FALSE(asset.CreateAgile("Fly"));
  asset.CreateAgileAnimation("Fly");
  // The new step 3 goes in at index 0, so the order is 3, 1, 2 until step 2 is removed.
  asset.CreateAgileAnimation("Fly", 0);
  asset.CreateAgile("Hop");
  asset.RemoveAnims("Fly", "_2");
  EXPECT_THAT(*asset.GetAgileDataNames("Fly"), ElementsAre("_3", "_1"));
  asset.LoadRuntimeData();
  EXPECT_EQ(asset.GetDatas("Fly").back(), asset.GetAgileAnimData("Fly", "_1"));
  asset.RemoveAgile("Fly");
  EXPECT_THAT(asset.GetAllAgileNames(), ElementsAre("Hop"));
  EXPECT_EQ(asset.AgileDatas.size(), 1u);
}

TEST(AgileAsset, ValidateDropsWhatWouldNeverPlay) {
  AgileAsset asset;
  const std::shared_ptr<AgileData> step = asset.CreateAgile("Kept");
  // Scale is wanted but has no data, so Validate clears the flag. For alpha it drops the data and
  // leaves the flag.
  step->useScale = true;
  step->useAlpha = true;
  step->alphaData = std::make_shared<TweenerData_Alpha>();
  step->endTrigger = {"a", "b"};
  step->endTriggerCount = 1;
  // A new step has usePos set, which keeps the other one alive; without it nothing is left to
  // play.
  asset.CreateAgile("Dropped")->usePos = false;
  asset.Validate(asset.AgileDatas);
  EXPECT_THAT(asset.GetAllAgileNames(), ElementsAre("Kept"));
  EXPECT_FALSE(step->useScale);
  EXPECT_TRUE(step->useAlpha && !step->alphaData);
  EXPECT_THAT(step->endTrigger, ElementsAre("a"));
}

TEST(MergeAgileAsset, SaveReplacesANamesakeInAnyCase) {
  MergeAgileAsset asset;
  // "Fly" takes the place of "fly" at index 0 and brings its own spelling, while "Fly2" is a
  // different name.
  for (const char* name : {"fly", "Fly2", "Fly"}) {
    asset.Save(std::make_shared<AgileComplex>(AgileComplex{name, {}}));
  }
  ASSERT_EQ(asset.Datas.size(), 2u);
  EXPECT_EQ(asset.Datas[0]->name, "Fly");
}

TEST(BezierUtils, GivesBendsAndCircles) {
  // The start is not in the list. Halfway lies half of the control point plus a quarter of the
  // end: (0.5 + 0.5, 1).
  EXPECT_THAT(BezierUtils::GetBeizerList(Vec3(0), {1, 2, 0}, {2, 0, 0}, 2), ElementsAre(IsAt(1, 1), IsAt(2, 0)));

  Vec3 centre;
  const std::vector<Vec3> left = BezierUtils::GetCirclePoint(Vec2(0), 0, 1, 1, -2, centre);
  // Points are 10 degrees apart, so two turns make 72 steps plus the start, and point 9 is a
  // quarter turn on.
  ASSERT_EQ(left.size(), 73u);
  EXPECT_THAT(centre, IsAt(-1, 0));
  EXPECT_THAT(left[9], IsAt(-1, 1));
  EXPECT_THAT(left.back(), IsAt(0, 0));
  EXPECT_THAT(BezierUtils::GetCirclePoint(Vec2(0), 0, -1, 1, 1, centre).at(1), IsAt(0.0152f, 0.1736f));
  EXPECT_THAT(BezierUtils::GetCirclePoint(Vec2(3), 0, 0.5f, 1, 1, centre), testing::Each(IsAt(0, 0)));
}

}  // namespace
}  // namespace lh
