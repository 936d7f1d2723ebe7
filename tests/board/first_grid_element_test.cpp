// Looking for several kinds in a cell at once must answer as asking for each in turn does, since the tester's side
// hits and a tile's blockers rely on it: over every cell of the shipped levels, with their layers, the obstacles that
// cover several cells, and layers whose hit points are gone.

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

#include "bake/levels/level_compiler.h"
#include "board/board_fixture.h"
#include "board/first_grid_element.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using E = GameElements;

constexpr int kShippedLevels = 60;

std::shared_ptr<StageData> ShippedStage(int stage) {
  std::ifstream file(std::string(LUMENHALL_CONTENT_SOURCES) + "/stages/Stage" + std::to_string(stage) + "_1.level");
  std::stringstream text;
  text << file.rdbuf();
  return bake::CompileLevelText(text.str());
}

/// Every kind in three orders: as numbered, reversed, and from the middle on, so that a cell holding several kinds
/// is asked for each of them first.
constexpr auto kNumbered = [] {
  std::array<E, kElementCount> kinds{};
  for (int kind = 0; kind < kElementCount; ++kind) {
    kinds[kind] = static_cast<E>(kind);
  }
  return kinds;
}();

constexpr auto kReversed = [] {
  std::array<E, kElementCount> kinds{};
  std::ranges::reverse_copy(kNumbered, kinds.begin());
  return kinds;
}();

constexpr auto kFromTheMiddle = [] {
  std::array<E, kElementCount> kinds = kNumbered;
  std::ranges::rotate(kinds, kinds.begin() + kElementCount / 2);
  return kinds;
}();

E FirstAskedOneByOne(const GameArea& board, Position cell, std::span<const E> kinds) {
  const auto first = std::ranges::find_if(kinds, [&](E kind) { return board.HasGridElement(cell.x, cell.y, kind); });
  return first == kinds.end() ? E::None : *first;
}

class FirstGridElementTest : public BoardTest {
 protected:
  /// The cells the board has, and one beside it on every side.
  template <const auto& Kinds>
  void ExpectEveryCellAnswersAsOneByOne(int stage) {
    for (int x = -1; x <= kBoardColumns; ++x) {
      for (int y = -1; y <= kBoardRows; ++y) {
        EXPECT_EQ(FirstGridElement<Kinds>(*board, x, y), FirstAskedOneByOne(*board, {x, y}, Kinds))
            << "stage " << stage << " cell (" << x << "," << y << ")";
      }
    }
  }

  void ExpectEveryOrderAnswersAsOneByOne(int stage) {
    ExpectEveryCellAnswersAsOneByOne<kNumbered>(stage);
    ExpectEveryCellAnswersAsOneByOne<kReversed>(stage);
    ExpectEveryCellAnswersAsOneByOne<kFromTheMiddle>(stage);
  }

  /// Every other layer of each cell loses its hit points.
  void SpendHalfTheLayers() {
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        if (!board->GridDatas[x][y]) {
          continue;
        }
        std::vector<GridData>& layers = board->GridDatas[x][y]->Grids;
        for (size_t layer = (x + y) % 2; layer < layers.size(); layer += 2) {
          layers[layer].hp = 0;
        }
      }
    }
  }
};

TEST_F(FirstGridElementTest, AnswersAsAskingForEachKindInTurnOnEveryShippedLevel) {
  int footprintsFound = 0;
  for (int stage = 1; stage <= kShippedLevels; ++stage) {
    const std::shared_ptr<StageData> data = ShippedStage(stage);
    ASSERT_TRUE(data) << stage;
    Start(*data);
    ExpectEveryOrderAnswersAsOneByOne(stage);
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        footprintsFound += board->HasGridElement(x, y, E::Frame) || board->HasGridElement(x, y, E::JuiceBox) ? 1 : 0;
      }
    }
    SpendHalfTheLayers();
    ExpectEveryOrderAnswersAsOneByOne(stage);
  }
  // The levels must still hold obstacles of several cells, or the test has stopped looking at them.
  EXPECT_GT(footprintsFound, 0);
}

}  // namespace
}  // namespace lh
