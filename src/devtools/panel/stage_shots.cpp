#include "devtools/panel/stage_shots.h"

#include <memory>
#include <system_error>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "platform/core/format.h"
#include "platform/device/data_folder.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"
#include "shell/data/global_vars.h"
#include "shell/flags/module_switch.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/windows/ui_message_box.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

/// The developers' panel starts the routine, and its lines carry the panel's name.
constexpr std::string_view kTag = "UIDevelop";
/// Leaves the choice of the random seed to the stage.
constexpr int kNoSeed = -1;
/// `GameLogic::m_bReadyToStart` once the level has been set up and has started.
constexpr int kReadyToStart = 2;

}  // namespace

std::filesystem::path StageShots::Folder() {
  return DataFolder::Path() / kFolderName;
}

std::filesystem::path StageShots::PictureOf(int stage, int dimension) {
  return Folder() / FileName(stage, dimension);
}

std::string StageShots::FileName(int stage, int dimension) {
  return Format("Stage{0}_{1}.png", stage, dimension);
}

void StageShots::Start(int startStage, int endStage, int dimension) {
  m_next = startStage;
  m_end = endStage;
  // The level state has nothing to show without a level: begin with the first stage of the range that has one.
  std::shared_ptr<StageData> stage = StageData::LoadStage(m_next, 0);
  while (!stage && m_next <= m_end) {
    LogMissing(m_next, dimension);
    ++m_next;
    if (m_next <= m_end) {
      stage = StageData::LoadStage(m_next, 0);
    }
  }
  if (!stage) {
    return;
  }
  std::error_code failed;
  std::filesystem::create_directories(Folder(), failed);
  if (failed) {
    GameDebug::LogError(kTag, Format("cannot make {0}: {1}", Folder().string(), failed.message()));
  }
  GlobalVars::CurStageNum = m_next;
  GlobalVars::CurStageData = std::move(stage);
  App::Instance->ChangeState(std::make_shared<GameState>());
  App::StartCoroutineWork(TakePictures(Folder(), dimension, m_next));
}

Routine StageShots::TakePictures(std::filesystem::path folder, int dimension, int startStage) {
  SpeedUp();
  bool failedLoad = false;
  if (m_next > m_end) {
    Restore();
    co_return;
  }
  while (true) {
    if (!IsPlaying(m_next)) {
      co_await Wait::NextFrame();
      continue;
    }
    co_await Wait::Seconds(m_next == startStage ? kFirstStageWait : kNextStageWait);
    if (failedLoad) {
      failedLoad = false;
    } else {
      Capture(folder / FileName(GlobalVars::CurStageNum, dimension));
      co_await Wait::NextFrame();
    }
    ++m_next;
    if (m_next > m_end) {
      break;
    }
    failedLoad = !PutOnBoard(m_next, dimension);
    co_await Wait::NextFrame();
  }
  Restore();
  ShowFinished(dimension, startStage);
}

bool StageShots::IsPlaying(int stage) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (stage != GlobalVars::CurStageNum || !logic || logic->GetGameFlow() != TGameFlow::EGameState_Playing) {
    return false;
  }
  // The flow is playing before the pieces have come in and the goals have gone: wait for the board of the first move.
  return logic->m_bReadyToStart == kReadyToStart && logic->m_showFinish && logic->IsMoveAble() &&
         logic->IsNothingMoving(true);
}

void StageShots::Capture(const std::filesystem::path& picture) {
  // A picture that cannot be taken must not end the routine, which would leave the clock fast.
  try {
    if (!Renderer::CaptureScreen().SavePng(picture)) {
      GameDebug::LogError(kTag, "cannot write " + picture.string());
    }
  } catch (const std::exception& error) {
    GameDebug::LogError(kTag, Format("no picture of {0}: {1}", picture.filename().string(), error.what()));
  }
}

bool StageShots::PutOnBoard(int stage, int dimension) {
  std::shared_ptr<StageData> data = StageData::LoadStage(stage, dimension);
  GlobalVars::CurStageNum = stage;
  if (!data) {
    LogMissing(stage, dimension);
    return false;
  }
  GlobalVars::CurStageData = std::move(data);
  if (const Ref<GameLogic> logic = GameLogic::Instance) {
    logic->SetGameFlow(TGameFlow::EGameState_UnStart);
    logic->ClearGame();
    logic->Init(kNoSeed);
    logic->PlayStartEffect();
  }
  return true;
}

void StageShots::LogMissing(int stage, int dimension) {
  GameDebug::LogError(kTag, Format("Stage_{0}_{1}无法装载,清检查关卡文件!", stage, dimension));
}

void StageShots::SpeedUp() {
  Time::SetScale(kTimeScale);
  FtueManager::IsOpen = false;
}

void StageShots::Restore() {
  Time::SetScale(1);
  FtueManager::IsOpen = ModuleSwitch::Instance().Get("Ftue").IsActive();
}

void StageShots::ShowFinished(int dimension, int startStage) {
  App::Instance->CurentState()
      ->UI.Get<UIMessageBox>()
      ->SetTitle({})
      .SetTips(Format("Dimension{0}:  {1}-{2}screen shot finished!", dimension, startStage, m_end))
      .SetCenterButton([] { App::Instance->ChangeState(MapStateSelector::GetMapState()); })
      .ShowMessage();
}

}  // namespace lh
