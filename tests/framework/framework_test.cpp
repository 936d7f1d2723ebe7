/*
 * Provides the fixture on which the framework tests stand: an App that notes its hooks as text, a
 * plain state that loads a list of bundles, and the steps that start them. StartApp puts a fresh
 * scene and App in place and may be called repeatedly within a test to act as another launch. Boot
 * goes further: it loads the common bundles, creates the managers and enters a first state.
 * Bundles must be loaded before the managers are created, and a state must have been entered
 * before CurrentState is used.
 */
#include "framework/framework_test.h"

#include <utility>

#include "framework/localization/localization_manager.h"
#include "framework/start_game.h"
#include "framework/util/animation_extensions.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/net/http.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

constexpr const char* kCommonBundles[] = {"effect/shader",        "effect/game_animation", "datas/gamedatas",
                                          "ui/ui_common",         "audio/game_sound",      "audio/game_music",
                                          "language/lang_number", "ui/ui_loading",         "ui/ui_prefab"};

// Takes the place of the shipped loader, so that the running App is the TestApp to which TheApp
// casts.
class TestLoader final : public AppLoader {
  std::unique_ptr<App> CreateApp() override { return std::make_unique<TestApp>(); }
};

}  // namespace

TestApp::TestApp() = default;

TestApp::~TestApp() {
  // Clears what the bundle manager holds beyond the life of one App; OnInit sets it up again for
  // the next.
  GameBundleManager::Reset();
}

void TestApp::CreateManagers() {
  AgileDB::Load();
  m_windows = std::make_unique<UIWindowManager>();
  m_windows->InitLayer(Scene::Find("UI"));
  m_windows->SetCamera(Scene::Find("UICamera")->Get<Camera>());
  AgileManager::Init();
  m_effects = std::make_unique<EffectManager>();
}

void TestApp::OnInit() {
  GameBundleManager::Init(BundleServerType(), std::string(Http::kServerAddress), {});
}

void TestApp::OnUpdate() {
  // After StartApp alone there are no managers yet. CreateManagers makes the windows and the
  // effects in one go, so this check covers both.
  if (!m_windows) {
    return;
  }
  m_windows->Update();
  GameAudioManager::Update();
  AgileManager::Update();
  m_effects->Update();
  AnimationExtensions::Update();
}

void TestApp::OnConnectNet(NetState state, bool isFirst) {
  hooks.push_back(Format("OnConnectNet {0} {1}", state, isFirst));
}

void TestApp::OnPing(NetState state, const std::string& pingTag, float /*pingDuration*/) {
  hooks.push_back(Format("OnPing {0} {1}", state, pingTag));
}

void TestApp::OnLoginDayChange(int days) {
  hooks.push_back(Format("OnLoginDayChange {0}", days));
}

void TestApp::OnTodayLogin() {
  hooks.emplace_back("OnTodayLogin");
}

void TestApp::OnContinuousLogin(bool interrupt) {
  hooks.push_back(Format("OnContinuousLogin {0}", interrupt));
}

void TestApp::OnPause(int pauseCount) {
  hooks.push_back(Format("OnPause {0}", pauseCount));
}

void TestApp::OnResume(int resumeCount) {
  hooks.push_back(Format("OnResume {0}", resumeCount));
}

void TestApp::OnQuit() {
  hooks.emplace_back("OnQuit");
}

void TestState::OnFirstLoadStart() {
  for (const std::string& bundle : m_bundles) {
    SubscribeBundle(bundle, true);
  }
  // The qualified name bypasses overrides in derived states. A plain call would make NotingState
  // write its note for a second load during the first.
  TestState::OnSecondLoadStart();
}

void TestState::OnSecondLoadStart() {
  // Comes before the loading, so the previous state loses its bundles as soon as the new one
  // starts, while it is still the current state.
  App::Instance->UnloadUnusedState();
  LoadSubscribeBundles();
}

void TestState::OnUnLoad() {
  UnLoadAllSubscribeBundle(false);
  UI.Dispose();
  Pool.Dispose();
}

// Fixes device, time and random seed, so that each test begins from the same conditions.
FrameworkTest::FrameworkTest() {
  Device::SetFacts({});
  WallClock::Set(DateTime(2026, 1, 31, 9));
  Random::SetSeed(1);
}

void FrameworkTest::StartApp() {
  Scene::Clear();
  // Finishes off the old App before the new one starts, so that the search below finds the new
  // node.
  Scene::FinishDestruction();
  StartGame();
  const Ref<Node> node = Scene::Find("App");
  const Ref<AppLoader> shipped = node->Get<AppLoader>();
  BuildSettings& build = *node->Add<TestLoader>();
  // Assigns through the base class, so just the build settings are copied. The shipped loader is
  // then removed at once, before a frame can run it.
  build = *shipped;
  shipped->DestroyNow();
  // After the copy, which would otherwise overwrite the changes, and before the first frame, in
  // which the App is made.
  if (m_changeBuild) {
    m_changeBuild(build);
  }
  RunFrames();
}

void FrameworkTest::Boot() {
  StartApp();
  for (const char* bundle : kCommonBundles) {
    LoadBundle(bundle);
  }
  // Depends on the current language, so it can't stand in the fixed list. It must be there before
  // the texts are loaded.
  LoadBundle(LocalizationManager::GetLanguageBundle(LocalizationManager::CurLanguage()));
  LocalizationManager::Load();
  TheApp().CreateManagers();
  Scene::Find("UIMainLoading")->DestroyNow();
  Enter(std::make_shared<TestState>());
}

void FrameworkTest::LoadBundle(const std::string& name) {
  if (GameBundleManager::HasLoaded(name)) {
    return;
  }
  // Shared with the callback, which may still come after this function has given up waiting and
  // returned.
  const auto isDone = std::make_shared<bool>(false);
  GameBundleManager::LoadBundle(name, true)->OnComplete([isDone](const auto&) { *isDone = true; })->Start();
  ASSERT_TRUE(RunUntil([isDone] { return *isDone; })) << name << " did not load";
}

void FrameworkTest::Enter(std::shared_ptr<State> state) {
  TheApp().ChangeState(state);
  // A failed assertion leaves just this function; the test that called it goes on.
  ASSERT_TRUE(RunUntil([] { return App::Flow() == App::AppFlow::StateNormal; })) << "the state did not load";
}

TestApp& FrameworkTest::TheApp() {
  return *App::Instance.As<TestApp>();
}

State& FrameworkTest::CurrentState() {
  // There is nothing to refer to until a state has completed its loading, so call Enter or Boot
  // first.
  return *App::Instance->CurentState();
}

std::vector<std::string> FrameworkTest::TakeHooks() {
  return std::exchange(TheApp().hooks, {});
}

}  // namespace lh
