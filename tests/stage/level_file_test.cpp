/*
 * Checks how level files are read, padded, upgraded, refused and written back. Most tests take the
 * six-cell board of SmallStage, alter it in memory, turn it into JSON with ToJsonText and give
 * that to ReadLevelFile. FaultIn makes the outcome a string: the message of the LevelError, or an
 * empty string for an accepted text. A rule is therefore tested on the whole way through the file
 * format, and a damaged value has to survive writing before the reader can object to it.
 */
#include "stage/file/level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "level/game_logic.h"
#include "platform/core/json.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Kind = GameElements;

/// Two columns of three cells in the top left corner; pieces are born in the first.
StageData SmallStage() {
  StageData stage(1);
  stage.ColorCount = 4;
  for (const Position cell : BlockOfCells({0, 0}, 2, 3)) {
    stage.Datas.target(cell.x, cell.y) = DataItem::CreateOne();
    // PathAt dereferences Path without a check, so each cell gets one here.
    stage.Datas.target(cell.x, cell.y).Path = std::make_shared<PathData>();
  }
  // The single entry belongs to cell 0 and has a zero for each kind. A test lets a kind be born
  // there by writing 1 at the kind's index.
  stage.Births.target = {{std::vector<int>(kElementCount)}};
  return stage;
}

// Usable for cells that have a Path, which on a SmallStage are the six with x below 2 and y below
// 3.
PathData& PathAt(StageData& stage, int x, int y) {
  return *stage.Datas.target(x, y).Path;
}

/// The dock that a robot's road ends on.
void PutDock(StageData& stage, Position cell) {
  stage.Datas.target(cell.x, cell.y).Grids[GameUitil::GetElementLayer(Kind::Supply)] = {Kind::Supply, TBlockColor::None,
                                                                                        1};
}

// Only LevelError is turned into text. Any other exception leaves this function and fails the
// calling test, so the tests also hold the reader to one type of error.
std::string FaultIn(std::string_view text) {
  try {
    ReadLevelFile(text);
    return "";
  } catch (const LevelError& error) {
    return error.what();
  }
}

TEST(PositionTest, PacksRowByRowAndKnowsBothRectangles) {
  // A row has 13 cells, so (12,8) packs to 8 * 13 + 12 = 116, the last id of the board, and 13 is
  // the first cell of row 1.
  EXPECT_EQ(Position(12, 8).ToInt(), 116);
  EXPECT_EQ(Position::CreatePosition(13), Position(0, 1));
  // The result matches division that truncates toward zero: -1 % 13 is -1 and -1 / 13 is 0.
  EXPECT_EQ(Position::CreatePosition(-1).ToString(), "(-1,0)");
  // The distance is the straight line, 5 for sides of 3 and 4, not the 7 steps along the grid.
  EXPECT_EQ(Position::GetDistance({0, 0}, {3, 4}), 5);
  for (const Position outside : {Position(13, 0), Position(0, 9), Position(-1, 0), Position::UnAvailablePos}) {
    EXPECT_FALSE(outside.IsAvailable()) << outside.ToString();
  }
  // IsRealAvailable follows these bounds, and both are inclusive: (2,5) is just inside, (1,5) is
  // one column short and (2,6) one row too far.
  GameLogic::BlockXStart = 2;
  GameLogic::BlockYEnd = 5;
  EXPECT_TRUE(Position(2, 5).IsRealAvailable());
  EXPECT_FALSE(Position(1, 5).IsRealAvailable());
  EXPECT_FALSE(Position(2, 6).IsRealAvailable());
}

TEST(StageRecordsTest, ObstaclesCoverTheirCells) {
  // A lamp facing left also covers the cell to its right, behind it. A diagonal direction gives no
  // cells at all.
  LampSocket lamp{.point = {3, 3}, .dir = TDirection::EDir_Left};
  EXPECT_THAT(lamp.Cells(), ElementsAre(Position(3, 3), Position(4, 3)));
  lamp.dir = TDirection::EDir_LeftUp;
  EXPECT_THAT(lamp.Cells(), SizeIs(0));

  // coverLength counts the cells beyond the first, so 0 still covers the strip's own cell and 2
  // covers three. Up means a smaller y.
  StripObstacle strip{{3, 3}, TDirection::EDir_Up, 0};
  EXPECT_THAT(strip.Cells(), ElementsAre(Position(3, 3)));
  strip.coverLength = 2;
  EXPECT_THAT(strip.Cells(), ElementsAre(Position(3, 3), Position(3, 2), Position(3, 1)));
}

TEST(StageRecordsTest, ANewObstacleHasTheFullHitPointsOfItsKind) {
  // Each row pairs a kind with the hp of a default-built record, which the loop compares with
  // GetElementMaxHp. A new record type with hit points is held to this once it has a row here.
  const std::pair<Kind, int> records[] = {
      {Kind::Machine, Machine().hp},
      {Kind::HardMachine, HardMachine().hp},
      {Kind::ChocolateBig, ChocolateBig().hp},
      {Kind::FruitBox, FruitBox().hp},
      {Kind::JuiceBox, JuiceBox().hp},
      {Kind::CupsBox, CupsBox().hp},
      {Kind::Fridge, Fridge().hp},
      {Kind::ScrollPainting, ScrollPainting().hp},
      {Kind::ColorMachine, ColorMachine().hp},
      {Kind::IceBox, IceBox().hp},
      {Kind::FourFlower, FourFlower().hp},
      {Kind::Flower, Flower().hp},
      {Kind::SafeBox, SafeBox().hp},
      {Kind::BlueBasket, BlueBasket().hp},
      {Kind::Crucible, Crucible().hp},
      {Kind::Obelisk, Obelisk().hp},
      {Kind::LampSocket, LampSocket().hp},
  };
  for (const auto& [kind, hp] : records) {
    EXPECT_EQ(hp, GameUitil::GetElementMaxHp(kind)) << EnumName(kind);
  }
}

TEST(StageRecordsTest, CopiesShareNoObstacleAndRestartProvisionalCounts) {
  StageData stage = SmallStage();
  stage.Ropes.Set(1).downHP = 2;
  CollectItem& target = stage.Curtains.curtains.Add().collectItem;
  target.targetNum = target.currentNum = 3;
  // Three of three collected is not finished while the target has no kind. Once the kind is set
  // below, IsFinished becomes true with the same numbers.
  EXPECT_FALSE(target.IsFinished());
  target.target = Kind::Ice;
  // IsTempFinished goes by a count of its own, which writing to currentNum does not move.
  EXPECT_FALSE(target.IsTempFinished());

  // The copy starts its provisional count from currentNum, here 3 of 3, so the copy is
  // provisionally finished although its source was not.
  StageData copy = stage;
  EXPECT_TRUE(copy.Curtains.curtains[0]->collectItem.IsTempFinished());
  // Emptying the copy must leave the source at 3 collected and 2 hit points, which fails if the
  // two stages share these records through their pointers.
  copy.Curtains.curtains[0]->collectItem.currentNum = 0;
  copy.Ropes.target.At(1)->downHP = 0;
  EXPECT_TRUE(target.IsFinished());
  EXPECT_EQ(stage.Ropes.target.At(1)->downHP, 2);
}

TEST(LevelFileTest, ReadsATerseFileAndPadsItsLists) {
  const auto stage = ReadLevelFile(R"({
    "ColorCount": 5, "UsePathDrop": true, "Unknown": 1, "StarScore": [7], "CollectTargets": [{"target": 10}],
    "GridSettings": {"target": [{"target": []}, {"target": [1]}]},
    "dropConfigs": [{"initNum": 0}, {"relation": {"keys": [8], "values": [{"leftCount": 2}]}}],
    "Datas": {"row": 13, "col": 9, "values": [{"Grids": []}, {}, {}, {}, {}, {}, {}, {}, {}, {"Grids": [{"hp": 2}]}]},
    "Ropes": {"keys": [1, 2, 3], "values": [{"rightHP": 4}, null]},
    "BandTapes": {"bandTypes": [{"growDir": 1, "coverLength": 12}]},
    "IceBoxes": {"IceBoxs": [null]},
    "Palettes": {"palettes": [{"hitColors": [true]}]}})");

  // The values run down the columns, nine to a column, so index 9 is column 1, row 0. The first
  // value has an empty Grids and the next eight have none, which makes all of them holes.
  EXPECT_THAT(stage->Cells(), ElementsAre(Position(1, 0)));
  const DataItem& cell = stage->Datas.target(1, 0);
  ASSERT_THAT(cell.Grids, SizeIs(kLayerCount));
  EXPECT_EQ(cell.Grids[0].hp, 2);
  EXPECT_TRUE(cell.Path);
  EXPECT_THAT(stage->StarScore, ElementsAre(7, 0, 0));
  EXPECT_EQ(stage->CollectTargets[0].target, Kind::Ice);
  EXPECT_THAT(stage->Births.target, SizeIs(kBoardCells));
  // An empty flag list stays empty, while a list that has begun is filled up to kGridFlagCount.
  EXPECT_THAT(stage->GridSettings.target[0].target, SizeIs(0));
  EXPECT_THAT(stage->GridSettings.target[1].target, SizeIs(kGridFlagCount));
  // An entry whose initNum is 0 and that says nothing else is read as no config.
  EXPECT_FALSE(stage->dropConfigs[0]);
  EXPECT_EQ(stage->dropConfigs[1]->relation.target.At(Kind::Stone).leftCount, 2);
  // Keys and values pair up by index. Key 2 has a null value and gets a default record, while key
  // 3 has no value and is dropped.
  EXPECT_THAT(stage->Ropes.target.Keys(), ElementsAre(1, 2));
  EXPECT_EQ(stage->Ropes.target.At(2)->position, Position::UnAvailablePos);
  // A tape that stands in a hole cannot be played, and is left out.
  EXPECT_THAT(stage->BandTapes.bandTypes, SizeIs(0));
  // A null in a list of obstacles also becomes a default record, with the 4 hit points of a new
  // one.
  EXPECT_EQ(stage->IceBoxes.IceBoxs.at(0)->hp, 4);
  EXPECT_THAT(stage->Palettes.palettes.at(0)->hitColors, ElementsAre(true, false, false, false, false));
}

TEST(LevelFileTest, ASoundLevelSurvivesWritingAndReading) {
  StageData stage = SmallStage();
  stage.ElementLayerIndex[8] = -1;
  // Two feeders of one cell are no loop.
  PathAt(stage, 0, 0).toGrid = PathAt(stage, 1, 1).toGrid = 13;
  // Ids count along the rows, so 13 is (0,1) and 14 is (1,1). The links run from (1,0) to (1,1),
  // and from there and from (0,0) to (0,1). The fromGrids below state the same links from the
  // receiving end.
  PathAt(stage, 1, 0).toGrid = 14;
  PathAt(stage, 0, 1).fromGrids = {0, 14, -1, -1};
  PathAt(stage, 1, 1).fromGrids[0] = 1;
  stage.PortalMap.target[0].from = {1, 2};
  // A road of two floors needs next and last to agree, and a dock on its final cell, which PutDock
  // supplies.
  stage.Floors.target[0].next = {1, 0};
  stage.Floors.target[1].last = {0, 0};
  PutDock(stage, {1, 0});
  stage.Walls.Set(14, {Kind::Bomb, 1, TBlockColor::Red, true});
  stage.JuiceBoxs.juiceBoxs.Add().hitPos = {{1, 1}};

  // The first reading may pad lists, so the comparison starts from its result: one more round of
  // reading and writing must change nothing.
  const std::string text = ToJsonText(*ReadLevelFile(ToJsonText(stage)));
  EXPECT_EQ(ToJsonText(*ReadLevelFile(text)), text);
  // This counts the top-level members of the format, so adding or dropping one shows up here.
  EXPECT_THAT(ParseJson(text).as_object(), SizeIs(65));
  // hitPos was filled above and is absent from the text, as it is not part of the file format.
  EXPECT_THAT(text, HasSubstr(R"("JuiceBoxs":{"juiceBoxs":[{"point":{"x":0,"y":0},"hp":6}]})"));
  EXPECT_THAT(text, HasSubstr(R"({"keys":[14],"values":[{"elements":4,"hasItem":true,"color":5,"hp":1}]})"));
  EXPECT_THAT(text, HasSubstr(R"("Path":{"fromGrids":[0,14,-1,-1],"toGrid":-1})"));
}

TEST(LevelFileTest, UpgradesOtherFormatsWithoutMovingAnything) {
  // The stage claims a format with one layer, flag and kind fewer than the present one, then one
  // more, and its lists are sized to match.
  for (const int difference : {-1, 1}) {
    StageData stage = SmallStage();
    stage.MaxLayerCount += difference;
    stage.MaxGridFlagCount += difference;
    stage.MaxGameElementCount += difference;
    stage.Datas.target(1, 2).Grids.assign(stage.MaxLayerCount, {});
    stage.Datas.target(1, 2).Grids[6].element = Kind::Stone;
    stage.GridSettings.target = {{}, {std::vector<int>(stage.MaxGridFlagCount, 1)}};
    stage.Births.target = {{}, {std::vector<int>(stage.MaxGameElementCount, 1)}};
    stage.ElementLayerIndex.assign(stage.MaxGameElementCount, 3);
    stage.dropConfigs.resize(stage.MaxGameElementCount);

    // Init does the conversion. Stone must still be in layer 6 afterwards, and lists that were
    // empty must stay empty.
    stage.Init();

    EXPECT_THAT(stage.Cells(), SizeIs(6));
    EXPECT_THAT(stage.Datas.target(1, 2).Grids, SizeIs(kLayerCount));
    EXPECT_EQ(stage.Datas.target(1, 2).Grids[6].element, Kind::Stone);
    EXPECT_THAT(stage.GridSettings.target[1].target, SizeIs(kGridFlagCount));
    EXPECT_THAT(stage.Births.target[0].target, SizeIs(0));
    // A longer list is cut, so its last place keeps the old 1. A shorter one is padded, so its
    // last place is a new 0.
    EXPECT_EQ(stage.Births.target[1].target.at(kElementCount - 1), difference > 0 ? 1 : 0);
    EXPECT_EQ(stage.ElementLayerIndex.at(kElementCount - 1), difference > 0 ? 3 : 0);
    EXPECT_THAT(ToJsonText(stage), HasSubstr(R"("MaxLayerCount":11,"MaxGameElementCount":74,"MaxGridFlagCount":9)"));
    EXPECT_EQ(FaultIn(ToJsonText(stage)), "");
  }
}

TEST(LevelFileTest, RefusesWhatWouldCrashOrHangTheBoardAndSaysWhy) {
  using S = StageData&;
  // Each case pairs a part of the expected message with the one change that causes it, so the
  // message must name the field and the offending value.
  const std::pair<const char*, std::function<void(S)>> cases[] = {
      {"ColorCount: count 0", [](S s) { s.ColorCount = 0; }},
      {"StarScore: 4 entries", [](S s) { s.StarScore.push_back(1); }},
      {"ColorWeight: colour 0", [](S s) { s.ColorWeight.target = {0}; }},
      {"CollectTargets: kind 74", [](S s) { s.CollectTargets[3].target = Kind::Max; }},
      {"ElementLayerIndex: layer 11", [](S s) { s.ElementLayerIndex[8] = 11; }},
      {"Births: 75 entries", [](S s) { s.Births.target.push_back({std::vector<int>(75)}); }},
      {"Datas(1,2): colour 8", [](S s) { s.Datas.target(1, 2).Grids[5].color = TBlockColor::MaxCount; }},
      {"Datas: the board has no cell",
       [](S s) {
         s.Datas = {kBoardColumns, kBoardRows};
       }},
      {"Snows: grid id 117", [](S s) { s.Snows = {117}; }},
      {"Walls: grid id -1", [](S s) { s.Walls.Set(-1); }},
      {"SpBoxes: kind -1", [](S s) { s.SpBoxes.Set(0).element = static_cast<Kind>(-1); }},
      {"Machines: (13,0) is off",
       [](S s) {
         // The point itself is on the board. The machine also covers the cell to its right,
         // (13,0), and the obelisk below reaches row 9 from row 7 in the same way.
         s.Machines.machines.Add().point = {12, 0};
       }},
      {"Obelisks: (0,9) is off",
       [](S s) {
         s.Obelisks.obelisks.Add().point = {0, 7};
       }},
      {"GrowGrasses: coverLength", [](S s) { s.GrowGrasses.growGrasses.Add().coverLength = INT32_MAX; }},
      {"Path(0,0): grid id -2", [](S s) { PathAt(s, 0, 0).toGrid = -2; }},
      {"Path(1,0): a link leads into the hole (2,0)", [](S s) { PathAt(s, 1, 0).toGrid = 2; }},
      {"toGrid: the links from (1,0) run in a loop", [](S s) { PathAt(s, 1, 0).toGrid = PathAt(s, 1, 1).toGrid = 14; }},
      {"fromGrids: the links", [](S s) { PathAt(s, 0, 0).fromGrids[2] = 1, PathAt(s, 1, 0).fromGrids[0] = 0; }},
      {"PortalMap: a link leads into the hole",
       [](S s) {
         s.PortalMap.target[0].from = {5, 5};
       }},
      {"Floors: the road that ends at (1,0) has no dock (Supply) there",
       [](S s) {
         s.Floors.target[0].next = {1, 0}, s.Floors.target[1].last = {0, 0};
       }},
      {"Floors: the road from (0,0) leads to (1,0), which has no floor",
       [](S s) {
         s.Floors.target[0].next = {1, 0};
       }},
      {"Floors: the links",
       [](S s) {
         s.Floors.target[0].next = {1, 0}, s.Floors.target[1].next = {0, 0};
       }},
  };
  for (const auto& [fault, spoil] : cases) {
    // A fresh stage for each case keeps one fault from hiding the next.
    StageData stage = SmallStage();
    spoil(stage);
    EXPECT_THAT(FaultIn(ToJsonText(stage)), HasSubstr(fault));
  }
  EXPECT_THAT(FaultIn(R"({"Ropes": {"keys": [1, 1], "values": [{}, {}]}})"), HasSubstr("same key twice"));
  // Broken JSON, JSON of the wrong shape and a level without cells must all surface as LevelError.
  // Which message they give is left open.
  for (const char* text : {"", "null", "[]", "{}", R"({"Datas": 3})", R"({"Datas": {"row": 14, "values": []}})"}) {
    EXPECT_NE(FaultIn(text), "") << text;
  }
}

TEST(LevelFileTest, RefusesAGoalOfMoreObstaclesThanTheBoardHoldsUnlessPlayMakesThem) {
  using S = StageData&;
  const auto putCages = [](S stage, int count) {
    for (const Position cell : BlockOfCells({0, 0}, 2, 3)) {
      if (count-- > 0) {
        stage.Datas.target(cell.x, cell.y).Grids[GameUitil::GetElementLayer(Kind::Cage)] = {Kind::Cage,
                                                                                            TBlockColor::None, 1};
      }
    }
  };
  // An empty fault means that the level is accepted. The goal is 5 cages, so 4 on the board are
  // refused and 5 pass. The later cases have no cage on the board and pass because play can bring
  // some: by a drop config, by a birth or out of a chest.
  const std::pair<const char*, std::function<void(S)>> cases[] = {
      {"CollectTargets: the goal of 5 Cage asks for more than the 4 on the board", [&](S s) { putCages(s, 4); }},
      {"", [&](S s) { putCages(s, 5); }},
      {"CollectTargets: the goal of 5 Cage asks for more than the 0 on the board", [](S) {}},
      {"",
       [](S s) {
         s.dropConfigs[static_cast<size_t>(Kind::Cage)] = std::make_shared<SpecialEditorDropConfig>();
         s.dropConfigs[static_cast<size_t>(Kind::Cage)]->dropSpace = 3;
       }},
      {"", [](S s) { s.Births.target[0].target[static_cast<size_t>(Kind::Cage)] = 1; }},
      {"",
       [](S s) {
         s.Datas.target(0, 0).Grids[GameUitil::GetElementLayer(Kind::SupriseChest)] = {Kind::SupriseChest,
                                                                                       TBlockColor::None, 1};
       }},
      {"",
       [](S s) {
         // A goal of ordinary pieces is not held to what lies on the board, so 500 Blocks pass.
         s.CollectTargets[0] = {};
         s.CollectTargets[0].target = Kind::Block;
         s.CollectTargets[0].targetNum = 500;
       }},
  };
  for (const auto& [fault, spoil] : cases) {
    StageData stage = SmallStage();
    // The goal is set before the case runs, so that the last case can replace it.
    stage.CollectTargets[0].target = Kind::Cage;
    stage.CollectTargets[0].targetNum = 5;
    spoil(stage);
    const std::string found = FaultIn(ToJsonText(stage));
    // HasSubstr of an empty string matches any message, so acceptance needs the exact comparison.
    if (*fault != 0) {
      EXPECT_THAT(found, HasSubstr(fault));
    } else {
      EXPECT_EQ(found, "");
    }
  }
}

TEST(LevelFileTest, ADamagedFileIsReadOrRefusedAndNothingElse) {
  StageData stage = SmallStage();
  stage.BandTapes.bandTypes.Add();
  stage.Floors.target[0].next = {1, 0};
  stage.Floors.target[1].last = {0, 0};
  PutDock(stage, {1, 0});
  const std::string sound = ToJsonText(stage);
  const char* const numbers[] = {"-2147483648", "-1", "14", "2147483647", "null", "{}"};
  // The fixed seed gives the same sequence of positions on each run, which makes a failure
  // repeatable.
  std::mt19937 random(1);
  int refused = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    std::string text = sound;
    // The search starts at a random place and takes the next digit, which is then replaced by an
    // extreme number, a null or an object.
    const size_t at = text.find_first_of("0123456789", random() % (text.size() - 1));
    text.replace(at, 1, numbers[round % std::size(numbers)]);
    refused += !FaultIn(text).empty();
    // A text cut off at that digit has lost its closing brace, so it must be refused.
    EXPECT_NE(FaultIn(sound.substr(0, at)), "");
  }
  // Some damage must be noticed and some is harmless. Either extreme would mean that the test no
  // longer exercises both outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kRounds);
}

TEST(StageElementsTest, AreThoseInLayersBirthsAndObstacles) {
  StageData stage = SmallStage();
  stage.Datas.target(1, 1).Grids[4].element = Kind::Ice;
  stage.Births.target[0].target[static_cast<int>(Kind::Cake)] = 1;
  stage.Births.target[0].target[static_cast<int>(Kind::Nut)] = 2;
  stage.ChocolateBigs.chocolateBig.Add();
  stage.SpBoxes.Set(0).element = Kind::Bomb;
  // Cake counts with a birth value of 1, but Nut with 2 does not. A big chocolate brings its two
  // smaller kinds along, and a SpBox adds both itself and the kind it holds.
  EXPECT_THAT(stage.GetStageElements(),
              UnorderedElementsAre(Kind::Ice, Kind::Cake, Kind::ChocolateBig, Kind::ChocolateMedium,
                                   Kind::ChocolateSmall, Kind::SpBox, Kind::Bomb));
}

}  // namespace
}  // namespace lh
