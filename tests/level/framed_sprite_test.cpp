#include "level/framed_sprite.h"

#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "shell/time/timer.h"
#include "support/engine_test.h"

namespace lh {
namespace {

class FramedSpriteTest : public EngineTest {
 protected:
  /// A run on a node of its own, started from the frame that the shared generator draws.
  Ref<FramedSprite> Run(int frameCount, bool loop, int seed) {
    Random::SetSeed(seed);
    // The clock is past its first frame.
    Timer::Advance(0.01f);
    node = Node::Create("Frames");
    node->Add<SpriteRenderer>();
    const Ref<FramedSprite> run = node->Add<FramedSprite>();
    run->prefix = "frame_";
    run->frameCount = frameCount;
    run->frameRate = 10;
    run->bLoop = loop;
    run->defaultSprite = "";
    RunFrames(1);
    return run;
  }

  /// The game's clock moves on; the run shows its next frame once a frame's time has passed.
  static void Wait(float seconds) {
    Timer::Advance(seconds);
    Timer::Update();
    RunFrames(1);
  }

  Ref<Node> node;
};

TEST_F(FramedSpriteTest, ARunStartsOnARandomFrameAndStepsAtItsRate) {
  const Ref<FramedSprite> run = Run(16, true, 7);
  const int start = run->curFrame;
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 8);
  Wait(0.05f);
  EXPECT_EQ(run->curFrame, start);
  Wait(0.1f);
  EXPECT_EQ(run->curFrame, start + 1);
  // Missing sprites are the content's fault; what matters here is which frame is due.
  TakeErrors();
}

TEST_F(FramedSpriteTest, ARunThatDoesNotLoopEndsOnItsDefaultSprite) {
  // The random start may lie beyond a short run: it has then ended before it began.
  const Ref<FramedSprite> run = Run(1, false, 3);
  run->ResetToBeginningPos();
  EXPECT_TRUE(run->isPlaying);
  Wait(0.2f);
  EXPECT_FALSE(run->isPlaying);
  EXPECT_EQ(run->curFrame, 0);
  EXPECT_FALSE(node->Get<SpriteRenderer>()->GetSprite());
  TakeErrors();
}

}  // namespace
}  // namespace lh
