// Levels are downloaded, so a damaged one must be refused or played: never a crash, and never a board that does not
// come to rest. These tests damage the shipped levels at random, with fixed seeds, and play what the loader accepts.

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "bake/levels/level_compiler.h"
#include "board/board_fixture.h"
#include "board/exchange_result.h"
#include "stage/file/level_file.h"
#include "stage/file/level_writer.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr int kDamagesPerLevel = 150;
constexpr int kMovesPerLevel = 3;
constexpr float kRestSeconds = 60;

/// Numbers that often sit at an edge: none, negatives, the sizes of the board, the kinds, the layers and the flags.
constexpr int kEdgeNumbers[] = {-1000000, -2, -1, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 73, 74, 116, 117, 99999};

std::string ShippedLevel(int stage) {
  std::ifstream file(std::string(LUMENHALL_CONTENT_SOURCES) + "/stages/Stage" + std::to_string(stage) + "_1.level");
  std::stringstream text;
  text << file.rdbuf();
  return WriteLevelText(*bake::CompileLevelText(text.str()));
}

/// The level text with one of its numbers, picked at random, replaced by an edge number.
std::string ChangeANumber(const std::string& text, std::mt19937& random) {
  static const std::regex kNumber("-?[0-9]+");
  std::vector<std::smatch> numbers;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kNumber); it != std::sregex_iterator(); ++it) {
    numbers.push_back(*it);
  }
  const std::smatch& picked = numbers.at(random() % numbers.size());
  const int value = kEdgeNumbers[random() % std::size(kEdgeNumbers)];
  return text.substr(0, picked.position()) + std::to_string(value) + text.substr(picked.position() + picked.length());
}

/// The level text without one of its list entries, picked at random.
std::string DropAnEntry(const std::string& text, std::mt19937& random) {
  std::vector<size_t> commas;
  for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1)) {
    commas.push_back(at);
  }
  const size_t from = commas.at(random() % commas.size());
  const size_t to = text.find_first_of(",]}", from + 1);
  return text.substr(0, from) + text.substr(to);
}

std::string Damage(const std::string& text, std::mt19937& random) {
  switch (random() % 3) {
    case 0:
      return text.substr(0, random() % text.size());
    case 1:
      return DropAnEntry(text, random);
    default:
      return ChangeANumber(text, random);
  }
}

class DamagedLevelTest : public BoardTest, public testing::WithParamInterface<int> {
 protected:
  /// Makes the first few swaps that the board accepts, and waits for the board to rest after each.
  void PlayAFewMoves() {
    int moves = 0;
    for (int x = GameLogic::BlockXStart; x < GameLogic::BlockXEnd && moves < kMovesPerLevel; ++x) {
      for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd && moves < kMovesPerLevel; ++y) {
        if (board->CanExchange({x, y}, {x + 1, y}, false).result) {
          board->TryExchange({x, y}, {x + 1, y});
          ASSERT_TRUE(Settle(kRestSeconds)) << "after swapping (" << x << "," << y << ")";
          ++moves;
        }
      }
    }
  }
};

TEST_P(DamagedLevelTest, IsRefusedOrPlayed) {
  const std::string level = ShippedLevel(GetParam());
  std::mt19937 random(GetParam());
  int played = 0;
  for (int damage = 0; damage < kDamagesPerLevel; ++damage) {
    const std::string text = Damage(level, random);
    std::shared_ptr<StageData> stage;
    try {
      stage = ReadLevelFile(text);
    } catch (const LevelError&) {
      continue;
    }
    SCOPED_TRACE(text);
    Start(*stage);
    ASSERT_TRUE(Settle(kRestSeconds));
    PlayAFewMoves();
    ++played;
  }
  // Some damage leaves a level that can be played; if none did, the test has stopped testing the board.
  EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DamagedLevelTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace lh
