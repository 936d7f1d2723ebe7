#include <gtest/gtest.h>

#include "board/game_area.h"
#include "level/level_content_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// A bomb swapped into a board whose pieces fall from the top: a blast, pushed pieces, flights to the goals, refills
/// and the matches that these make, all with their views and tweens.
class CascadeLeaveTest : public LevelContentTest {
 protected:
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

TEST_F(CascadeLeaveTest, LeavingOrRetryingAtAnyFrameOfACascadeLeavesNothingBehind) {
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
