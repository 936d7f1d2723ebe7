#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/game_area.h"
#include "level/level_content_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// Levels played again: from the same seed with the same moves, and after leaving or retrying in the middle of a
/// move. The board is drawn and its tweens and flights play.
class LevelReplayTest : public LevelContentTest {
 protected:
  // A bomb swapped into a board whose pieces fall from the top: a blast, pushed pieces, flights to the goals, refills
  // and the matches that these make.
  static constexpr std::string_view kBoard = R"(o* o* o* o* o*
                                                o  o  o  o  o
                                                o  o  B  o  o
                                                o  o  o  o  o
                                                o  o  o  o  o)";
  static constexpr Position kBomb{2, 2};
  static constexpr Position kAbove{2, 1};
  /// Longer than any cascade of this board.
  static constexpr float kLongest = 8;

  void StartAndSwap() {
    Start(kBoard);
    BeginPlay(1);
    ASSERT_TRUE(logic->IsMoveAble());
    logic->MoveSelected(kBomb, kAbove);
  }

  bool Rests() const {
    return logic->m_gameFlow == TGameFlow::EGameState_Playing && !logic->needCheckStage && logic->IsNothingMoving(true);
  }

  /// Plays frames until the board rests, for `kLongest` at most.
  void Settle() {
    for (float run = 0; !Rests() && run < kLongest; run += kFrame) {
      Play(kFrame);
    }
  }

  /// Makes the moves that the game hints at, one after another.
  void PlayHintedMoves(int count) {
    using Action = ExchangeReslut::ExchangeAction;
    for (int move = 0; move < count; ++move) {
      Settle();
      ASSERT_TRUE(logic->Help(true));
      const ExchangeReslut hint = logic->m_help;
      if (hint.action == Action::P1_Click || hint.action == Action::P2_Click) {
        logic->DoubleClick(hint.action == Action::P1_Click ? hint.p1 : hint.p2);
      } else {
        logic->MoveSelected(hint.p1, hint.p2);
      }
    }
    Settle();
  }

  /// The kind and colour of every cell, and the steps left.
  std::pair<std::vector<std::pair<GameElements, TBlockColor>>, int> Outcome() const {
    std::vector<std::pair<GameElements, TBlockColor>> cells;
    for (int x = 0; x < GameLogic::BlockCountX; ++x) {
      for (int y = 0; y < GameLogic::BlockCountY; ++y) {
        const GameBlock* piece = logic->gameArea->GetBlock(x, y);
        cells.emplace_back(piece ? piece->Element() : GameElements::None, piece ? piece->color : TBlockColor::None);
      }
    }
    return {cells, logic->gameArea->LeftSteps()};
  }

  /// Frames from the swap until the board rests.
  int CascadeFrames() {
    StartAndSwap();
    int frames = 0;
    for (; frames == 0 || (!Rests() && frames * kFrame < kLongest); ++frames) {
      Play(kFrame);
    }
    return frames;
  }
};

TEST_F(LevelReplayTest, TheSameSeedAndMovesGiveTheSameBoardAgain) {
  constexpr int kMoves = 8;
  StartPlaying(7, 7, 1);
  PlayHintedMoves(kMoves);
  const auto first = Outcome();
  EXPECT_EQ(first.second, kSteps - kMoves);

  StartPlaying(7, 7, 1);
  PlayHintedMoves(kMoves);
  EXPECT_EQ(Outcome(), first);
}

TEST_F(LevelReplayTest, LeavingOrRetryingAtAnyFrameOfACascadeLeavesNothingBehind) {
  const int frames = CascadeFrames();
  ASSERT_GT(frames, 30) << "the swap set nothing off";
  ASSERT_LT(frames * kFrame, kLongest);
  for (int frame = 0; frame <= frames; ++frame) {
    SCOPED_TRACE(frame);
    // A retry reuses the controller, as the level-start window does; the callbacks of the old play must not act.
    StartAndSwap();
    Play(static_cast<float>(frame) * kFrame);
    logic->SetGameFlow(TGameFlow::EGameState_UnStart);
    logic->ClearGame();
    logic->Init(1);
    BeginPlay(kLongest);
    EXPECT_TRUE(Rests());
    EXPECT_EQ(logic->gameArea->LeftSteps(), logic->gameArea->TotalStep);
    EXPECT_EQ(logic->gameArea->m_magicAgileCount, 0);
    EXPECT_NE(logic->gameArea->GetBlock(kBomb.x, kBomb.y), nullptr);

    // Leaving unloads the controller; what is still in the air runs on without it.
    StartAndSwap();
    Play(static_cast<float>(frame) * kFrame);
    logic->UnloadGame();
    logic.reset();
    RunFrames(static_cast<int>(kLongest / kFrame));
    ASSERT_TRUE(TakeErrors().empty());
  }
}

}  // namespace
}  // namespace lh
