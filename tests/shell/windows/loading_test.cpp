/*
 * Checks the loading curtain, the preload window and the boot progress bar by stepping simulated
 * time and looking at what is visible between the steps. Conditions, durations and callbacks are
 * set on the curtain before `ShowLoading`, and `m_calls` records when the callbacks come. Download
 * progress is not real here: the tests raise the bundle manager's event themselves.
 */
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"
#include "shell/windows/ui_loading.h"
#include "shell/windows/ui_main_loading.h"
#include "shell/windows/ui_preload_info.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using LoadingTest = ShellWindowTest;

// Lets a second pass before it runs the action, so a curtain that waits for the routine can be
// told from one that merely starts it. `action` is taken by value and therefore lives in the
// coroutine's frame across the wait.
Routine CallLater(Action action) {
  co_await Wait::Seconds(1);
  action();
}

TEST_F(LoadingTest, TheCurtainWaitsForBothItsTimeAndItsCondition) {
  Boot();
  const Ref<UILoading> curtain = Window<UILoading>();
  bool isReady = false;
  // The condition captures `isReady` by reference, so the test can release the curtain in mid-run.
  curtain->SetCondition([&] { return isReady; }).SetDuration(0.2f).OnStart(Note("start "));
  curtain->OnComplete(Note("complete ")).OnHide(Note("hide")).ShowLoading();
  EXPECT_EQ(m_calls, "");
  RunSeconds(0.9f);
  EXPECT_FALSE(curtain->EndShow());
  // At 2.9 s the 0.2 s duration is long over, so only the condition still holds the curtain
  // closed.
  RunSeconds(2);
  EXPECT_TRUE(curtain->EndShow());
  EXPECT_EQ(m_calls, "start ");
  isReady = true;
  RunFrames();
  EXPECT_EQ(m_calls, "start complete ");
  Settle();
  EXPECT_TRUE(curtain->IsHide());

  UILoading::TrackValue = 3;
  // No callbacks are set for this showing, and `m_calls` must end with each word once: those of
  // the first showing are not kept.
  curtain->SetDuration(0.2f).ShowLoading();
  RunSeconds(3.9f);
  EXPECT_TRUE(curtain->Activite());
  EXPECT_NEAR(curtain->transform->Find("DrapeLeft")->LocalPosition().x, -480, 2) << "it closes again";
  Settle();
  EXPECT_TRUE(curtain->IsHide());
  EXPECT_EQ(m_calls, "start complete hide");
  // `TrackValue` is static and would otherwise carry over into later tests.
  UILoading::TrackValue = 0;
}

TEST_F(LoadingTest, ACompletionRoutineKeepsTheCurtainUpUntilItEnds) {
  Boot();
  const Ref<UILoading> curtain = Window<UILoading>();
  // One second of duration and one of routine make 2 s, so the curtain is still up at 1.9 s. The
  // routine takes the place of the plain `OnComplete` action, whose word never appears.
  curtain->SetDuration(1).OnCompleteRoutine([this] { return CallLater(Note("routine")); });
  curtain->OnComplete(Note("action")).ShowLoading();
  RunSeconds(1.9f);
  EXPECT_TRUE(curtain->Activite());
  Settle();
  EXPECT_TRUE(curtain->IsHide());
  EXPECT_EQ(m_calls, "routine");
}

TEST_F(LoadingTest, ProgressIsShownAndPutsOffTheStallReport) {
  Boot();
  const Ref<UILoading> curtain = Window<UILoading>();
  curtain->SetCondition([] { return false; }).UseProcess().ShowLoading();
  RunSeconds(10);
  GameBundleManager::OnBundleProgressChange.Raise(TestBundleRequestState("ui/ui_shop"), 0.5f);
  EXPECT_EQ(TextOf(curtain, "LoadingTips"), "[ui/ui_shop-100.00 %] 50.00 %");
  EXPECT_TRUE(Shows(curtain, "LoadingTips"));
  // This is 24 s after the start but only 14 s after the last progress, and nothing is reported
  // yet. The report is there 21 s after the progress, so the wait is measured from the progress
  // and not from the start.
  RunSeconds(14);
  EXPECT_FALSE(DB::HasKey("LogDownloadErrorDate"));
  RunSeconds(7);
  EXPECT_EQ(DB::GetInt("LogDownloadErrorDate"), 31);
}

TEST_F(LoadingTest, ThePreloadWindowFollowsBackgroundDownloadsOnly) {
  Boot();
  const Ref<UIPreloadInfo> info = CurrentState().UI.Pop<UIPreloadInfo>();
  GameBundleManager::OnBundleProgressChange.Raise(TestBundleRequestState("ui/ui_shop"), 0.5f);
  EXPECT_EQ(TextOf(info, "TextProcess"), "");
  const auto download = BundleRequest::Create("ui/ui_login", "", "", BundleRequestState::Download, false);
  GameBundleManager::OnBundleProgressChange.Raise(*download, 0.25f);
  // The 0.25 raised with the event is not what the window shows: with no download running it
  // counts everything as finished and fills the bar.
  EXPECT_EQ(TextOf(info, "TextProcess"), "100% Finished!") << "nothing is being fetched";
  EXPECT_FLOAT_EQ(info->Find<Image>("ImageProcessTotal")->FillAmount(), 1);
}

TEST_F(LoadingTest, TheBootBarCallsBackBeforeTheBootScreenHasFaded) {
  StartApp();
  LoadBundle("datas/gamedatas");
  LoadBundle("ui/ui_common");
  LoadBundle("ui/ui_prefab");
  TheApp().CreateManagers();
  UIMainLoading bar;
  bar.Init();
  bar.SetProcess(0.4f);
  EXPECT_FLOAT_EQ(bar.transform->Find("Progress")->Get<Image>()->FillAmount(), 0.4f);
  bar.HideLoadingProcess(Note("done"));
  // The callback comes while the boot screen is still active, so whatever it starts runs behind
  // the fading picture; the node is switched off only later.
  ASSERT_TRUE(RunUntil([this] { return m_calls == "done"; }, 2));
  EXPECT_TRUE(bar.transform->IsActive());
  Settle();
  EXPECT_FALSE(bar.transform->IsActive());
  bar.Destroy();
  RunFrames();
  EXPECT_FALSE(UIMainLoading::Instance());
  EXPECT_FALSE(Scene::Find("UI")->Find("UIMainLoading"));
}

}  // namespace
}  // namespace lh
