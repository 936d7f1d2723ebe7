/*
 * Runs the whole App frame by frame and checks what it does between states: pauses and quitting,
 * saved switches, work queued for the next frame, and the probing of the network. Most results are
 * read from the hooks that TestApp notes as text. TakeHooks empties that list, so an expectation
 * sees just what came since the last call. Times are simulated with RunFrames and RunSeconds.
 */
#include "framework/framework_test.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using AppTest = FrameworkTest;

// Leaves its mark when it first runs and a dot one frame later, so the string shows the order in
// which routines start and resume.
Routine Note(std::string& notes, char mark) {
  notes += mark;
  co_await Wait::NextFrame();
  notes += '.';
}

TEST_F(AppTest, ALoaderMustMakeAnApplication) {
  // A plain AppLoader has no App to offer; a derived loader must override CreateApp, as TestLoader
  // does.
  Node::Create("App")->Add<AppLoader>();
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Please create app!")));
}

TEST_F(AppTest, EveryRealPauseAndTheQuitReachTheHooks) {
  StartApp();
  for (const bool paused : {true, false, true}) {
    Loop::SetPaused(paused);
  }
  Loop::OnQuit().Raise();
  EXPECT_THAT(TakeHooks(), ElementsAre("OnPause 1", "OnResume 1", "OnPause 2", "OnQuit"));
}

TEST_F(AppTest, SwitchesComeBackAtTheNextStart) {
  StartApp();
  App::SetOpenMusic(false);
  // The choice is saved but has no effect outside develop mode: the next start reports Release,
  // and Test appears once develop mode is on.
  App::SetBundleServerType(RemoteServerType::Test);
  TheApp().SetOpenHighQuality(false);
  StartApp();
  EXPECT_TRUE(App::OpenSFX());
  EXPECT_FALSE(App::OpenMusic());
  EXPECT_TRUE(TheApp().OpenHighQuality());
  EXPECT_EQ(App::BundleServerType(), RemoteServerType::Release);

  App::SetDevelopMode(true);
  StartApp();
  EXPECT_EQ(App::BundleServerType(), RemoteServerType::Test);
}

TEST_F(AppTest, TheBuildDecidesDevelopModeAndMayForceALowDevice) {
  StartApp();
  EXPECT_FALSE(TheApp().isLowDevice);
  m_changeBuild = [](BuildSettings& build) { build.DevelopPackage = build.DebugLowDevice = build.IsEditorMode = true; };
  StartApp();
  // DevelopPackage outweighs this call, so develop mode stays on.
  App::SetDevelopMode(false);
  EXPECT_TRUE(App::DevelopMode());
  EXPECT_TRUE(TheApp().isLowDevice);
  EXPECT_FALSE(App::IsEditorMode());
}

TEST_F(AppTest, QueuedActionsRunInOnePassAndRoutinesAfterThem) {
  StartApp();
  std::string notes;
  App::StartCoroutineWork(Note(notes, 'x'));
  App::StartCoroutineWork(Note(notes, 'y'));
  // The inner action is queued while the pass is running and still runs in that pass, behind b.
  // Both routines were started before any action was queued, yet first run after the whole queue,
  // which gives abcxy.
  App::ExecNextFrame([&] {
    App::ExecNextFrame([&] { notes += 'c'; });
    notes += 'a';
  });
  App::ExecNextFrame([&] { notes += 'b'; });
  RunFrames();
  EXPECT_EQ(notes, "abcxy");
  RunFrames(2);
  EXPECT_EQ(notes, "abcxy..");
}

TEST_F(AppTest, AnActionThatThrowsDoesNotBlockLaterFrames) {
  StartApp();
  int runs = 0;
  App::ExecNextFrame([&] { ++runs; });
  // The broken action is reported once and dropped. The one behind it still runs, so the two good
  // actions bring the count to 2.
  App::ExecNextFrame([] { throw std::runtime_error("broken"); });
  App::ExecNextFrame([&] { ++runs; });
  RunFrames(3);
  EXPECT_EQ(runs, 2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(AppTest, ProbesTheNetworkAtTheStartAndEveryFiveMinutes) {
  StartApp();
  EXPECT_EQ(TheApp().GetNetQuality(), App::NetQuality::None);
  // Just short of the 300 seconds after which the probe is repeated, so all hooks below belong to
  // the first one. The two seconds further down cross that limit, and the second connection is no
  // longer marked as the first.
  RunSeconds(299);
  EXPECT_THAT(TakeHooks(),
              ElementsAre("OnConnectNet Wifi True", "OnPing Wifi google", "OnPing Wifi fb", "OnPing Wifi ads"));
  EXPECT_EQ(TheApp().GetNetQuality(), App::NetQuality::Good);

  Http::SetReachability(Reachability::CarrierData);
  RunSeconds(2);
  EXPECT_EQ(TakeHooks().at(0), "OnConnectNet Mobile False");
}

TEST_F(AppTest, OfflineNothingCountsAsAReplyUntilTheProbeIsRepeated) {
  Http::SetReachability(Reachability::None);
  StartApp();
  RunSeconds(1);
  Http::SetReachability(Reachability::LocalNetwork);
  // 29 seconds have passed by now, and the returned network goes unnoticed. The next two seconds
  // reach 31, by when the probe has been repeated. Its connection still counts as the first.
  RunSeconds(28);
  EXPECT_EQ(TheApp().Net(), App::NetState::None);
  EXPECT_THAT(TakeHooks(), IsEmpty());
  RunSeconds(2);
  EXPECT_EQ(TakeHooks().at(0), "OnConnectNet Wifi True");
}

TEST_F(AppTest, OnlineAFailedConnectionIsAReplyButAnErrorStatusIsNot) {
  // The first and third address get an error status, which raises no ping hook. The second can't
  // be connected to at all, and that does count as a reply.
  Settings::Set("ping.first", "http://lumenhall.invalid/no/such/page");
  Settings::Set("ping.second", "not an address");
  Settings::Set("ping.third", "http://lumenhall.invalid/no/such/page");
  StartApp();
  RunSeconds(1);
  EXPECT_THAT(TakeHooks(), ElementsAre("OnConnectNet Wifi True", "OnPing Wifi fb"));
}

}  // namespace
}  // namespace lh
