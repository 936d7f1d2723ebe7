/*
 * Checks how a board takes over a stage: what it copies and what it shares, which step count, seed
 * and layers it settles on, how it traces drop paths and orders its columns, and what clearing it
 * gives back. Most tests parse a stage, change it by hand, pass it to `RefreshStageData` or
 * `Start`, and read the board's fields. The message listener and the user type live outside the
 * board, so the first fixture undoes both when a test ends.
 */
#include <any>

#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class BoardSetupTest : public BoardTest {
 protected:
  // The message centre outlives the fixture and the listener captures `this`, so the destructor
  // has to remove it or a later message would reach a dead object.
  BoardSetupTest() { MessageCenter::Instance().AddListener(MessageName::ON_STEPS_CHANGE, m_listener); }
  ~BoardSetupTest() override {
    MessageCenter::Instance().RemoveListener(MessageName::ON_STEPS_CHANGE, m_listener);
    // The user type outlasts the test: the last case of the step tuning test leaves `HighValue`
    // set, which would change the step counts of tests run after it.
    App::ClearUserType(App::UserType::HighValue);
  }

  std::vector<int> m_announced;

 private:
  MessageCenter::Message m_listener = [this](const MessageCenter::Values& values) {
    // `std::any_cast` throws when the value is not exactly an `int`, so a sender that changes the
    // type makes the test fail.
    m_announced.push_back(std::any_cast<int>(values.at(0)));
  };
};

TEST_F(BoardSetupTest, PlaysOnItsOwnCopiesOfTheStage) {
  const auto stage = ParseStage(R"(r g
                                   b .)");
  stage->Machines.machines.Add({{.point = {0, 0}}});
  stage->Ropes.Set(1, {.position = {1, 0}, .rightHP = 0, .downHP = 1});
  stage->GlassBoxes = {13, 14};
  stage->CollectTargets[0].target = GameElements::Block;
  stage->CollectTargets[0].targetNum = 10;
  stage->Datas.target(1, 1).Path = std::make_shared<PathData>();
  stage->dropConfigs[static_cast<int>(GameElements::Bomb)] = std::make_shared<SpecialEditorDropConfig>();
  board->RefreshStageData(*stage, -1);

  // These are the values play wears down. If one were shared, starting the same stage again would
  // begin from what the last play left behind.
  board->Machines.machines[0]->hp = 1;
  board->Ropes.target.At(1)->downHP = 0;
  board->GridDatas[0][0]->Grids[5].element = GameElements::None;
  board->CollectTargets[0].currentNum = 4;
  EXPECT_EQ(stage->Machines.machines[0]->hp, 4);
  EXPECT_EQ(stage->Ropes.target.At(1)->downHP, 1);
  EXPECT_EQ(stage->Datas.target(0, 0).Grids[5].element, GameElements::Block);
  EXPECT_EQ(stage->CollectTargets[0].currentNum, 0);
  EXPECT_TRUE(board->GlassBoxes.Contains(14));

  // What gravity keeps of a fall, and the drop rules, are the stage's own.
  EXPECT_EQ(board->GridDatas[1][1]->Path, stage->Datas.target(1, 1).Path);
  // Compares the pointers, so an equal copy of the rules would not pass.
  EXPECT_EQ(board->DropConfigs[static_cast<int>(GameElements::Bomb)],
            stage->dropConfigs[static_cast<int>(GameElements::Bomb)]);
}

TEST_F(BoardSetupTest, ACellWithoutLayersIsAHole) {
  const auto stage = ParseStage("r g");
  stage->Datas.target(1, 0).Grids.clear();
  board->RefreshStageData(*stage, -1);
  EXPECT_TRUE(board->HasGridDatas(0, 0));
  EXPECT_FALSE(board->HasGridDatas(1, 0));
  // Outside the two cells of the stage, a cell reads the same as a hole.
  EXPECT_FALSE(board->HasGridDatas(2, 0));
}

TEST_F(BoardSetupTest, TunesTheStepsOfHighValuePlayersFromStage31) {
  struct Case {
    StageType type;
    int stageNum;
    bool highValue;
    int steps;
    int expected;
  };
  // Only the first row is tuned, from 25 to 23. Each other row changes one condition of it and
  // keeps its steps: few steps, stage 30, an ordinary player, another stage type.
  for (const auto& [type, stageNum, highValue, steps, expected] : {
           Case{StageType::Normal, 31, true, 25, 23},
           Case{StageType::Normal, 31, true, 9, 9},
           Case{StageType::Normal, 30, true, 25, 25},
           Case{StageType::Normal, 31, false, 25, 25},
           Case{StageType::TimeReward, 31, true, 25, 25},
       }) {
    const auto stage = ParseStage("r");
    stage->Type = type;
    stage->StageNum = stageNum;
    stage->TotalStep = steps;
    if (highValue) {
      App::SetUserType(App::UserType::HighValue);
    } else {
      App::ClearUserType(App::UserType::HighValue);
    }
    // One fixture serves all the rows, so announcements of the row before have to go first.
    m_announced.clear();
    board->RefreshStageData(*stage, -1);
    EXPECT_EQ(board->TotalStep, expected) << stageNum << " " << steps;
    EXPECT_EQ(board->LeftSteps(), expected);
    // A normal stage announces its steps once, already tuned; a time reward stage announces
    // nothing.
    EXPECT_EQ(m_announced, type == StageType::Normal ? std::vector{expected} : std::vector<int>());
  }
}

TEST_F(BoardSetupTest, RunningOutOfStepsAsksForTheStageCheck) {
  GameLogic& controller = AddController();
  Start("r");
  // Drops what `Start` announced, so that only the two calls below are compared.
  m_announced.clear();
  board->LeftSteps(1);
  EXPECT_FALSE(controller.needCheckStage);
  board->LeftSteps(0);
  EXPECT_TRUE(controller.needCheckStage);
  EXPECT_THAT(m_announced, ElementsAre(1, 0));
}

TEST_F(BoardSetupTest, TakesTheSeedOfTheCallerOrTheStageOrTheClock) {
  struct Case {
    int stageSeed;
    int argument;
    int expected;
  };
  // An argument of -1 leaves the choice to the stage. Any other value here wins over it, even 0,
  // which sets aside the stage's 7.
  for (const auto& [stageSeed, argument, expected] : {Case{7, -1, 7}, Case{7, 3, 3}, Case{0, -1, 0}, Case{7, 0, 0}}) {
    const auto stage = ParseStage("r");
    stage->Seed = stageSeed;
    board->RefreshStageData(*stage, argument);
    EXPECT_EQ(board->Seed, expected) << stageSeed << " " << argument;
    if (expected == 0) {
      // With 0 no seed is fixed: `Seed` stays 0, and of the generator's own seed only its being a
      // multiple of 1000 is checked.
      EXPECT_EQ(board->m_gameRandom.GetSeed() % 1000, 0);
    } else {
      EXPECT_EQ(board->m_gameRandom.GetSeed(), expected);
    }
  }
}

TEST_F(BoardSetupTest, AKindWithoutAStoredLayerTakesItsOwn) {
  const auto stage = ParseStage("r");
  stage->ElementLayerIndex[static_cast<int>(GameElements::Ice)] = 3;
  // Cuts the stored list short, so kinds numbered from `Foam` on have no entry and must fall back
  // to `GetElementLayer`. The 3 stored for `Ice` has to survive the cut.
  stage->ElementLayerIndex.resize(static_cast<int>(GameElements::Foam));
  board->RefreshStageData(*stage, -1);
  EXPECT_EQ(board->GetElementLayerIndex(GameElements::Ice), 3);
  EXPECT_EQ(board->GetElementLayerIndex(GameElements::Block), GameUitil::GetElementLayer(GameElements::Block));
  EXPECT_EQ(board->GetElementLayerIndex(GameElements::Pudding), GameUitil::GetElementLayer(GameElements::Pudding));
}

class DropPathSetupTest : public BoardTest {
 protected:
  /// Links the cells of a column from the top, each to the one below it.
  static void LinkColumn(StageData& stage, int x, int rows) {
    // With 3 rows, row 0 has no source and leads to row 1, row 1 links both ways, and row 2 has no
    // target. A missing source marks a start, a missing target an end.
    for (int y = 0; y < rows; ++y) {
      auto path = std::make_shared<PathData>();
      path->fromGrids[0] = y == 0 ? PathData::kNoLink : Position::ToInt(x, y - 1);
      path->toGrid = y + 1 == rows ? PathData::kNoLink : Position::ToInt(x, y + 1);
      stage.Datas.target(x, y).Path = path;
    }
  }
};

TEST_F(DropPathSetupTest, ListsThePathsColumnByColumnAndTracesThem) {
  const auto stage = ParseStage(R"(r g b
                                   r g b
                                   r g b)");
  // Column 2 is linked before column 0, yet the lists below begin with column 0: they follow the
  // board, not the order of linking.
  LinkColumn(*stage, 2, 3);
  LinkColumn(*stage, 0, 2);
  stage->Datas.target(1, 1).Path = std::make_shared<PathData>();  // linked to nothing: neither start nor end
  Start(*stage);
  EXPECT_THAT(board->m_dropPathStarts, ElementsAre(Position(0, 0), Position(2, 0)));
  EXPECT_THAT(board->m_dropPathEnds, ElementsAre(Position(0, 1), Position(2, 2)));
  // A trace holds one entry for each cell it passes, 2 and 3 here, and `maxPathLength` keeps the
  // longest.
  EXPECT_EQ(board->m_pathEffectData.At(Position::ToInt(0, 0)).size(), 2);
  EXPECT_EQ(board->m_pathEffectData.At(Position::ToInt(2, 0)).size(), 3);
  EXPECT_EQ(board->maxPathLength, 3);

  // Cell (2, 1) still points down to (2, 2), which now has no path. It does not become an end
  // itself, so column 2 drops out of the rebuilt list.
  board->GridDatas[2][2]->Path = nullptr;
  board->RefreshDropPath();
  EXPECT_THAT(board->m_dropPathEnds, ElementsAre(Position(0, 1)));
}

TEST_F(DropPathSetupTest, APathThatLoopsEndsItsTrace) {
  const auto stage = ParseStage(R"(r
                                   r
                                   r)");
  LinkColumn(*stage, 0, 3);
  // The trace from (0, 0) now runs through rows 0, 1, 2, 1, 2 and so on without meeting `kNoLink`.
  // Only a limit on its length can end it.
  stage->Datas.target(0, 2).Path->toGrid = Position::ToInt(0, 1);
  Start(*stage);
  EXPECT_LE(board->maxPathLength, kBoardCells + 1);
}

class ClearAreaTest : public BoardTest {};

TEST_F(ClearAreaTest, DrawsTheColumnOrderOneKeyForEachColumn) {
  const auto stage = ParseStage("r g b y p k r g");
  stage->Seed = 12345;
  Start(*stage);

  GameRandom replay(12345);
  std::vector<std::pair<int, int>> keys;
  // The keys are drawn in column order, one each. Drawing them in another order would pair them
  // with other columns and change the result for the same seed.
  for (int x = 0; x < 8; ++x) {
    keys.emplace_back(replay.Next(), x);
  }
  // Sorts by key alone; a stable sort leaves columns with equal keys in their old order, so a tie
  // has one fixed outcome.
  std::ranges::stable_sort(keys, {}, &std::pair<int, int>::first);
  std::vector<int> expected;
  for (const auto& [key, x] : keys) {
    expected.push_back(x);
  }
  EXPECT_THAT(board->m_randomColunms, ElementsAreArray(expected));
  EXPECT_EQ(board->m_gameRandom.GetSeed(), replay.GetSeed());
}

TEST_F(ClearAreaTest, GivesWaitingHitsBackAndForgetsThePlay) {
  Start(R"(#
           r)");
  EXPECT_THAT(board->m_randomColunms, ElementsAre(0));
  // Taken from the pool, so clearing the board must hand it back and not merely empty the stack.
  GameArea::GridEatingItem* waiting = board->GetFreeEatingItem();
  board->GetGridEating(0, 1).gridEatings.Push(waiting);
  board->PushProcessingGrid(13);
  board->m_needProcessDropDownEnd = true;
  board->StopDropping = true;
  board->changeAgileUsingPosList.Add({0, 1});

  // Clears the waiting hits and the flags of the play, but keeps the cells and the list of cells
  // in process. `ClearLogic` below drops those two as well.
  board->ClearArea();
  EXPECT_TRUE(board->GetGridEating(0, 1).gridEatings.empty());
  // The same item is now the last on the free list, which shows that it went back to the pool.
  EXPECT_EQ(m_pools.eatingItems.Free().back(), waiting);
  EXPECT_FALSE(board->m_needProcessDropDownEnd);
  EXPECT_FALSE(board->StopDropping);
  EXPECT_THAT(board->changeAgileUsingPosList, IsEmpty());
  EXPECT_TRUE(board->IsProcessingGrid());
  EXPECT_TRUE(board->HasGridDatas(0, 1));

  board->ClearLogic();
  EXPECT_FALSE(board->IsProcessingGrid());
  EXPECT_FALSE(board->HasGridDatas(0, 1));
}

}  // namespace
}  // namespace lh
