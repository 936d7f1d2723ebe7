/*
 * Holds loading steps shared by several states: tying a state's load to the curtain, filling the
 * scene globals, choosing the stage record and timing the load. Results go into GlobalVars or to
 * the analytics, and nothing is kept here.
 */
#include "shell/states/state_steps.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/core/format.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_loading.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr float kCurtainSeconds = 1;

}  // namespace

void StateSteps::LoadBehindCurtain(State& state, const Curtain& steps) {
  const Ref<UILoading> curtain = state.UI.Get<UILoading>();
  // The two sides wait for each other: the curtain asks the state whether it has loaded, and the
  // state asks the curtain whether its show has ended.
  curtain->SetCondition({&state, [&state] { return state.IsLoadComplete(); }})
      .SetDuration(kCurtainSeconds)
      .OnStart(steps.onCovered)
      .OnComplete(steps.onLoaded)
      .OnHide(steps.onLifted)
      .ShowLoading();
  state.SetLoadingFinishedCondition({curtain.Get(), [curtain] { return curtain->EndShow(); }});
}

void StateSteps::FindSceneRoots() {
  GlobalVars::sceneRoot = Scene::Find("Scene");
  GlobalVars::matchRoot = Scene::Find("MatchRoot");
  GlobalVars::cameraGame = Scene::Find("MatchCamera")->Get<Camera>();
  GlobalVars::cameraMap = Scene::Find("SceneCamera")->Get<Camera>();
}

void StateSteps::LoadAvailableStage() {
  const int stage = LocalUser::Current().AvailabeStage;
  // With stage 12 loaded and 12 available nothing happens; at 13 the record is replaced. An empty
  // record is tried again at the next call.
  if (!GlobalVars::CurStageData || GlobalVars::CurStageData->StageNum != stage) {
    GlobalVars::CurStageNum = stage;
    GlobalVars::CurStageData = StageData::LoadStage(stage, 0);
  }
}

void StateSteps::LogLoadTime(const State& state, std::string_view name) {
  // The key joins name and build, such as VersionFirstLoadStartState42, so a new build counts as a
  // first load again.
  const std::string key = Format("VersionFirstLoad{0}{1}", name, App::BuildVersionNum());
  const bool isFirst = !DB::HasKey(key);
  if (isFirst) {
    DB::SetInt(key, 1);
  }
  GA::LogEvent(Format("{0}:{1}:{2}", isFirst ? "FirstLoadTime" : "LoadTime", name, state.TotalLoadTime()));
}

}  // namespace lh
