/*
 * Checks the help that a crowded or a sparse board gives through the colours of new pieces.
 * `InitSubWeight` decides at the start and fills `SubColorWeight` with the listed colours,
 * followed by up to two extra entries of one favoured colour. `SetSubWeight` revises that after a
 * step and can take an extra entry away. Both go by the number of free pieces, so the tests vary
 * how many pieces there are or pin some of them. Repeated losses can turn the help on whatever
 * that number is.
 */
#include <set>

#include "board/board_fixture.h"
#include "shell/data/db.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ColorWeightsTest : public BoardTest {
 protected:
  /// A board of `pieces` plain pieces, row by row, with holes after them.
  static std::string Pieces(int pieces) {
    std::string text;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      // The colours step by 1 along a row and, with 13 columns, by 13 % 5 = 3 down a column.
      // Touching pieces thus never share a colour, and the start has no match to eat.
      text += cell < pieces ? "rgbyp"[cell % 5] : '#';
      text += cell % kBoardColumns == kBoardColumns - 1 ? '\n' : ' ';
    }
    return text;
  }

  std::shared_ptr<StageData> Stage(int pieces) {
    auto stage = ParseStage(Pieces(pieces));
    stage->ColorCount = 5;
    return stage;
  }

  void ProtectRookies(int losses) {
    m_settings->moduleSwitch["ProtectRookies"] = {.cloudKey = "ProtectRookies", .state = true};
    DB::SetInt("SameStageFailCount", losses);
  }

  /// The extra entries of the favoured colour at the end of the helped list.
  int Extra() const {
    const std::vector<int>& helped = board->SubColorWeight;
    // The 5 is the length of the plain list for a stage of five colours; with the super colour the
    // list is six long, so this does not fit there.
    return static_cast<int>(helped.size()) - 5;
  }
};

TEST_F(ColorWeightsTest, FewerFreeCellsAtTheStartGiveMoreHelp) {
  struct Case {
    int pieces;
    bool on;
    int extra;
  };
  // The cases sit on both sides of each limit: 31 pieces give no help, 30 down to 21 one extra
  // entry, and 20 or fewer two.
  for (const auto& [pieces, on, extra] :
       {Case{31, false, 0}, Case{30, true, 1}, Case{21, true, 1}, Case{20, true, 2}, Case{0, true, 2}}) {
    Start(*Stage(pieces));
    EXPECT_EQ(board->InitSubWeight(), on) << pieces;
    EXPECT_EQ(board->lastAddCount, extra) << pieces;
    if (!on) {
      EXPECT_THAT(board->SubColorWeight, IsEmpty());
      continue;
    }
    ASSERT_EQ(Extra(), extra) << pieces;
    const std::vector<int> listed(board->SubColorWeight.begin(), board->SubColorWeight.begin() + 5);
    EXPECT_THAT(listed, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(board->SubColorWeight.back(), board->SubColorWeight[5]);
  }
}

TEST_F(ColorWeightsTest, PiecesThatThePlayerCannotReachAreNotFree) {
  auto stage = Stage(33);
  stage->Datas.target(0, 0).Grids[8] = {GameElements::Foam, TBlockColor::None, 1};
  stage->Datas.target(1, 0).Grids[6] = {GameElements::Stone, TBlockColor::None, 1};
  stage->Curtains.curtains.Add({.pointStart = {2, 0}, .pointEnd = {2, 0}});
  Start(*stage);
  // Of 33 pieces, one is under foam, one in stone and one behind a curtain, which leaves 30.
  EXPECT_EQ(board->GetFreeBlockCount(true), 30);
  EXPECT_EQ(board->GetFreeBlockCount(false), 30);
  board->GetBlock(3, 0)->m_state = BlockState::Eating;
  EXPECT_EQ(board->GetFreeBlockCount(false), 29);
}

TEST_F(ColorWeightsTest, AfterAStepTheHelpGoesDownOnceAndOffForGood) {
  Start(*Stage(40));
  // Set by hand, so that the favoured colour does not depend on the seed. `lastAddCount` has to
  // agree with the two extra 3s at the end.
  board->SubColorWeight = {1, 2, 3, 4, 5, 3, 3};
  board->lastAddCount = 2;
  // Leaves the first `first` pieces movable and pins the rest, which sets the free count without
  // removing a tile.
  const auto pinFrom = [this](int first) {
    for (int cell = 0; cell < 40; ++cell) {
      board->GetBlock(cell % kBoardColumns, cell / kBoardColumns)->SetMoveAble(cell < first);
    }
  };
  pinFrom(20);
  EXPECT_TRUE(board->SetSubWeight());
  EXPECT_THAT(board->SubColorWeight, ElementsAre(1, 2, 3, 4, 5, 3, 3));
  // 25 free pieces are worth one extra entry, so one of the two goes. The second call at 25 finds
  // the list already right and takes nothing more.
  pinFrom(25);
  EXPECT_TRUE(board->SetSubWeight());
  EXPECT_THAT(board->SubColorWeight, ElementsAre(1, 2, 3, 4, 5, 3));
  EXPECT_TRUE(board->SetSubWeight());
  EXPECT_THAT(board->SubColorWeight, ElementsAre(1, 2, 3, 4, 5, 3));
  pinFrom(31);
  // Help ends through the returned false; the list itself keeps its last extra entry.
  EXPECT_FALSE(board->SetSubWeight());
  EXPECT_THAT(board->SubColorWeight, ElementsAre(1, 2, 3, 4, 5, 3));
}

TEST_F(ColorWeightsTest, TheFavouredColourIsOneOfTheMostWeighted) {
  struct Case {
    std::vector<int> weights;
    bool super;
    std::set<int> candidates;
  };
  for (const auto& [weights, super, candidates] : {
           Case{{1, 1, 2, 3, 3}, false, {1, 3}},
           Case{{1, 2, 3}, false, {1, 2, 3}},
           Case{{}, true, {1, 2, 3, 4, 5, 7}},
       }) {
    std::set<int> favoured;
    // One seed shows one choice. The set must equal the candidates exactly, so each of them has to
    // turn up within the 60 fixed seeds, and no other colour may.
    for (int seed = 1; seed <= 60; ++seed) {
      auto stage = Stage(10);
      stage->ColorWeight.target = weights;
      stage->SuperBlockLevel = super;
      stage->Seed = seed;
      Start(*stage);
      ASSERT_TRUE(board->InitSubWeight());
      favoured.insert(board->SubColorWeight.back());
      // Ten pieces are few enough for two extra entries, so the list without its last two is the
      // plain one.
      const std::vector<int> listed(board->SubColorWeight.begin(), board->SubColorWeight.end() - 2);
      const std::vector<int> everyColour = {1, 2, 3, 4, 5, 7};
      EXPECT_EQ(listed, weights.empty() ? everyColour : weights);
    }
    EXPECT_EQ(favoured, candidates);
  }
}

TEST_F(ColorWeightsTest, ARookieWhoKeepsLosingIsHelpedWithoutCounting) {
  ProtectRookies(7);
  // 100 free pieces are far above the limit of 30, so the help here can come only from the 7
  // losses. At 6 losses the count decides again and refuses it.
  Start(*Stage(100));
  EXPECT_TRUE(board->InitSubWeight());
  EXPECT_EQ(Extra(), 2);
  EXPECT_TRUE(board->SetSubWeight());
  EXPECT_EQ(Extra(), 2);
  EXPECT_THAT(TakeReports("design"), ElementsAre("Dynamicweights:open"));

  ProtectRookies(6);
  EXPECT_FALSE(board->InitSubWeight());
  EXPECT_THAT(TakeReports("design"), IsEmpty());
}

}  // namespace
}  // namespace lh
