/*
 * Drives the application's life: start-up, the frame loop, pausing and the stored switches. Init
 * must come first, since most queries read the loader it keeps. Each Update runs deferred actions,
 * the state machine, the app's own hook and the states, and then starts queued routines.
 */
#include "framework/app/app.h"

#include <utility>

#include "framework/app/app_loader.h"
#include "framework/app/device_info.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/type_name.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr std::string_view kDevelopModeKey = "DevelopMode";
constexpr std::string_view kServerTypeKey = "BundleServerType";
constexpr std::string_view kSoundKey = "SoundOpen";
constexpr std::string_view kMusicKey = "MusicOpen";
constexpr std::string_view kHighQualityKey = "OpenHighQuality";

bool IsWeakDevice() {
  const DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().Performance;
  return level == DeviceInfo::PerformanceLevel::Low || level == DeviceInfo::PerformanceLevel::VeryLow;
}

}  // namespace

App::App() = default;

App::~App() {
  // What is still queued must not be left for the end of the process, when the things it holds are gone.
  m_coroutineWorks.clear();
  m_nextFrameAction.clear();
  m_appflow = AppFlow::None;
}

void App::Init(Ref<AppLoader> loader) {
  m_loader = loader;
  // The loader and Instance are set before anything else, as ReadSwitches and DebugLowDevice below
  // read the loader.
  Instance = this;
  ReadSwitches();
  CrashANR::TrySolveSpANR();
  ReadInstallFacts();
  isLowDevice = IsWeakDevice() || DebugLowDevice();
  DetectNet();
  OnInit();
  GameDebug::DebugTrace(ClassName(), Format("End Init: LT = {0} OpenCount = {1} LowDevice = {2} UserType = {3}", LT,
                                            OpenAppCount, isLowDevice, UserTypeText()));
}

void App::Update() {
  ++FrameCount;
  RunNextFrameActions();
  StepStateMachine();
  OnUpdate();
  CallStates(&State::Update);
  // Comes after the states, so a routine queued during their Update starts within the same frame.
  StartQueuedRoutines();
  GameBundleManager::Update();
  DetectNet();
}

void App::FixUpdate() {
  OnFixUpdate();
  CallStates(&State::FixUpdate);
}

void App::LateUpdate() {
  OnLateUpdate();
  CallStates(&State::LateUpdate);
}

void App::Pause(bool pause) {
  if (pause) {
    // Counted up on pause and only read on resume, so both hooks of a pair get the same number: 1
    // and 1, then 2 and 2.
    OnPause(++m_pauseCount);
  } else {
    OnResume(m_pauseCount);
  }
}

void App::Quit() {
  OnQuit();
}

const std::string& App::Version() {
  return m_loader->Version;
}

int App::BuildVersionNum() {
  return m_loader->BuildVersionNum;
}

const AppSkin& App::Skin() {
  // Falls back to a default skin, so unlike the queries around it this one works before Init.
  return m_loader ? *m_loader->Skin : AppSkin::Starloft();
}

bool App::IsEditorMode() {
  return m_loader->IsEditorMode;
}

bool App::IsDevelopPackage() {
  return m_loader->DevelopPackage;
}

bool App::DebugLowDevice() {
  return m_loader->DebugLowDevice;
}

void App::SetDevelopMode(bool on) {
  // A development package always runs in develop mode, as ReadSwitches sets it, so there the
  // switch is neither changed nor stored.
  if (!IsDevelopPackage()) {
    developMode = on;
    Prefs::SetInt(kDevelopModeKey, on);
  }
}

void App::SetBundleServerType(RemoteServerType type) {
  bundleServerType = type;
  Prefs::SetInt(kServerTypeKey, static_cast<int>(type));
}

void App::SetOpenSFX(bool on) {
  m_useSFX = on;
  Prefs::SetInt(kSoundKey, on);
}

void App::SetOpenMusic(bool on) {
  m_useMusic = on;
  Prefs::SetInt(kMusicKey, on);
}

void App::SetOpenHighQuality(bool on) {
  m_OpenHighQuality = on;
  Prefs::SetInt(kHighQualityKey, on);
}

void App::ExecNextFrame(Action callback) {
  m_nextFrameAction.push_back(std::move(callback));
}

void App::StartCoroutineWork(Routine routine) {
  m_coroutineWorks.push_back(std::move(routine));
}

std::string App::ClassName() const {
  return TypeName(typeid(*this));
}

void App::ReadSwitches() {
  developMode = IsDevelopPackage() || Prefs::GetInt(kDevelopModeKey) == 1;
  bundleServerType = m_loader->BundleServerType;
  if (developMode) {
    // A type saved by SetBundleServerType counts only in develop mode; otherwise the loader's
    // choice stands, whatever was saved.
    bundleServerType = static_cast<RemoteServerType>(Prefs::GetInt(kServerTypeKey, static_cast<int>(bundleServerType)));
  }
  // Sound and music are on when nothing is stored; going through the setters also writes that
  // default to the store.
  SetOpenSFX(Prefs::GetInt(kSoundKey, 1) == 1);
  SetOpenMusic(Prefs::GetInt(kMusicKey, 1) == 1);
}

// Goes by index because an action may queue another, which can move the vector's storage; the
// newcomer is reached in this same pass.
void App::RunNextFrameActions() {
  // Each is taken out before it runs, so one that throws costs a single frame and the rest run in the next.
  for (size_t index = 0; index < m_nextFrameAction.size(); ++index) {
    std::exchange(m_nextFrameAction[index], {})();
  }
  m_nextFrameAction.clear();
}

void App::StartQueuedRoutines() {
  // The list is swapped out before it is walked, so work queued meanwhile does not disturb the
  // walk; the outer loop then starts that work too, in the same frame.
  while (!m_coroutineWorks.empty()) {
    for (Routine& routine : std::exchange(m_coroutineWorks, {})) {
      Routines::Start(m_loader, std::move(routine));
    }
  }
}

}  // namespace lh
