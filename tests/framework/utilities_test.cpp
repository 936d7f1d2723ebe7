/*
 * Checks three independent utilities: the singleton base, the frame counter's label and the text
 * compression. The singleton tests depend on who asks for the instance first, and each uses a
 * class of its own so that neither meets the state the other leaves behind.
 */
#include "framework/util/frame_update.h"
#include "framework/util/mb_singleton.h"
#include "framework/util/zip_helper.h"
#include "platform/engine.h"
#include "platform/scene/loop.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using UtilitiesTest = EngineTest;

class Lonely final : public MBSingleton<Lonely> {
  // Asks for the instance while it is still being made. It must get this very object, or the call
  // would set about making another.
  void OnWake() override { EXPECT_TRUE(Instance()); }
};

class Crowded final : public MBSingleton<Crowded> {};

TEST_F(UtilitiesTest, ASingletonIsMadeOnceAndNeverAfterItsEnd) {
  const Ref<Lonely> first = Lonely::Instance();
  EXPECT_EQ(first->GetNode()->Name(), "Lonely");
  EXPECT_EQ(Scene::Roots().size(), 1u);

  const Ref<Lonely> rival = Node::Create("Rival")->Add<Lonely>();
  // A second instance does not take over: it is destroyed by the next frame and the first stays.
  Lonely::SetInstance(rival);
  RunFrames();
  EXPECT_FALSE(rival);
  EXPECT_EQ(Lonely::Instance(), first);

  first->GetNode()->DestroyNow();
  // Asking again after the end gives null instead of making a new one.
  EXPECT_FALSE(Lonely::Instance());
}

TEST_F(UtilitiesTest, OfTwoSingletonsInTheSceneTheFirstIsKept) {
  const Ref<Crowded> first = Node::Create("First")->Add<Crowded>();
  Node::Create("Second")->Add<Crowded>();
  EXPECT_EQ(Crowded::Instance(), first);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("never be more than 1")));
}

TEST_F(UtilitiesTest, TheFrameCounterIsRightFromItsFirstFigureAndAfterAStall) {
  const Ref<Text> label = Node::Create("TextFPS")->Add<Text>();
  Loop::SetTargetFrameRate(30);
  Node::Create("App")->Add<FrameUpdate>();
  // Twenty seconds pass with the counter hidden; they must not count towards its first figure.
  RunSeconds(20);
  EXPECT_FALSE(label->GetNode()->IsActive());

  const auto isSixty = testing::MatchesRegex("(58|60|62) FPS 60");
  FrameUpdate::ShowFPS = true;
  RunFrames(32);
  EXPECT_TRUE(label->GetNode()->IsActive());
  EXPECT_THAT(label->GetText(), isSixty);

  // A single very long frame, which must no longer weigh on the figure shown 32 frames later.
  Engine::RunFrame(100);
  RunFrames(32);
  EXPECT_THAT(label->GetText(), isSixty);
}

TEST_F(UtilitiesTest, ZippedTextsComeBackAndOthersAreRefused) {
  const std::string text = "灯 Свет " + std::string(5000, 'x');
  const std::string zipped = ZipHelper::GZipCompressString(text);
  // These characters are how the fixed first bytes of a gzip stream look in base64.
  EXPECT_THAT(zipped, testing::StartsWith("H4sI"));
  EXPECT_EQ(ZipHelper::GZipDecompressString(zipped), text);
  EXPECT_EQ(ZipHelper::GZipCompressString(""), "");
  EXPECT_EQ(ZipHelper::GZipDecompressString(""), "");
  // Refused at different depths: no base64 at all, base64 without gzip data, and a stream cut
  // short. 24 is a multiple of 4, so the cut text is still whole base64 and fails only when
  // unpacked.
  for (const std::string& bad : {std::string("not base64!"), std::string("aGVsbG8="), zipped.substr(0, 24)}) {
    EXPECT_THROW(ZipHelper::GZipDecompressString(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace lh
