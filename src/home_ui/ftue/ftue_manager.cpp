/*
 * Reads the tutorial steps of two assets into one list, keeps the finished ids in the store, and
 * drives the state of the one pending step held in the static `m_prepare`. Control goes from
 * `Start`, which hands the step to the presenter, through `WaitingAction` and `Pause`, which the
 * presenter calls back, to `End`, which records the step and frees the slot. Presses pass to the
 * presenter only while the state is WaitingAction. A step must have been made pending before
 * `Start` can do anything.
 */
#include "home_ui/ftue/ftue_manager.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "home_ui/ftue/ftue_criteria.h"
#include "platform/assets/asset.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr const char* kTag = "FtueManager";
constexpr const char* kMapBundle = "datas/gamedatas";
constexpr const char* kMapAsset = "MapFtueData";
constexpr const char* kStageBundle = "datas/stage";
constexpr const char* kStageAsset = "StageFtueData";

/// A window's show or hide happens to every window, the overlay too, so it may only begin a step that waits.
bool StartsOnlyPending(FtueData::FTUE::TriggerType type) {
  return type == FtueData::FTUE::TriggerType::ShowUI || type == FtueData::FTUE::TriggerType::HideUI;
}

// Makes the stored form that `LoadFinishId` splits again: {1, 2, 7} gives "1,2,7", and an empty
// list gives an empty text.
std::string JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (const int id : ids) {
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(id);
  }
  return text;
}

}  // namespace

FtueManager::FtueManager() {
  if (!Instance) {
    Instance = this;
    Init();
  }
}

FtueManager::~FtueManager() {
  // `m_prepare` is static and would outlive the engine; a second engine that did not become
  // `Instance` must not clear the first one's step.
  if (Instance.Get() == this) {
    m_prepare = nullptr;
  }
}

void FtueManager::Init() {
  LoadFinishId(DB::GetString(kFinishedKey));
}

void FtueManager::LoadMapData() {
  LoadAsset(kMapBundle, kMapAsset, LoadedMapData);
}

void FtueManager::LoadStageData() {
  LoadAsset(kStageBundle, kStageAsset, LoadedStageData);
}

void FtueManager::LoadAsset(const char* bundle, const char* asset, bool& loaded) {
  if (loaded) {
    return;
  }
  // The bundle manager has said why, if the bundle is not there; a later load may find it.
  const std::shared_ptr<TextAsset> text = GameBundleManager::GetAsset<TextAsset>(bundle, asset);
  if (!text) {
    return;
  }
  // Raised before parsing, so a malformed asset is not parsed again by a later call; it then
  // counts as loaded, with no steps.
  loaded = true;
  ReadSteps(text->Text(), asset);
}

void FtueManager::ReadSteps(std::string_view text, const std::string& assetName) {
  // Parsed into a local first, so a text that fails halfway adds nothing to the list.
  FtueData data;
  try {
    ReadJsonText(text, data);
  } catch (const JsonError& error) {
    Log::ContentFault(
        Format("The tutorial steps of {0} cannot be read, and none of them is played: {1}", assetName, error.what()));
    return;
  }
  AddSteps(data, assetName);
}

void FtueManager::AddSteps(const FtueData& data, const std::string& assetName) {
  for (const std::shared_ptr<FtueData::FTUE>& step : data.ftues) {
    if (!step) {
      continue;
    }
    if (const std::optional<std::string> fault = step->Fault()) {
      Log::ContentFault(Format("The tutorial step {0} of {1} is left out: {2}", step->id, assetName, *fault));
      continue;
    }
    // Null entries and faulty steps do not get here, so the searches use the steps without a null
    // check. The order is kept, since the first match decides.
    m_Datas.ftues.push_back(step);
  }
}

void FtueManager::LoadFinishId(const std::string& text) {
  if (IsBlank(text)) {
    return;
  }
  // Cleared only once there is text to read. "1,,x,7" gives 1 and 7: the empty piece is dropped,
  // and x is logged.
  m_finishedIds.clear();
  for (const std::string& entry : Split(text, ',', EmptyPieces::Drop)) {
    if (const std::optional<int32_t> id = TryParse<int32_t>(entry)) {
      m_finishedIds.push_back(*id);
    } else {
      Log::Warning(Format("A finished tutorial step \"{0}\" is no number, and is skipped", entry));
    }
  }
}

bool FtueManager::IsFinishedFTUE(int id) const {
  return std::ranges::find(m_finishedIds, id) != m_finishedIds.end();
}

void FtueManager::SetFtue(const Ref<Tracked>& adapter) {
  m_adapter = adapter;
}

FtueManager::IFtueAdapter* FtueManager::Adapter() const {
  // Asked anew at each use, as the presenter is held weakly: null when none is set, when it is
  // gone, or when it does not implement the interface.
  return dynamic_cast<IFtueAdapter*>(m_adapter.Get());
}

bool FtueManager::Working() const {
  return Adapter() && m_state != FtueState::None && m_state != FtueState::End;
}

std::shared_ptr<const FtueData::FTUE> FtueManager::PendingStep() const {
  return m_prepare ? m_prepare->ftue : nullptr;
}

bool FtueManager::IsFtueObj(const std::vector<Ref<Node>>& objects) const {
  IFtueAdapter* adapter = Adapter();
  return m_state == FtueState::WaitingAction && adapter && adapter->IsFtueObj(objects);
}

bool FtueManager::IsAction(ContinueType type) const {
  IFtueAdapter* adapter = Adapter();
  return PendingStep() && adapter && adapter->IsAction(type);
}

void FtueManager::OnEventTrigger(const std::vector<Ref<Node>>& objects) {
  IFtueAdapter* adapter = Adapter();
  if (m_state == FtueState::WaitingAction && adapter) {
    adapter->OnEventTrigger(objects);
  }
}

bool FtueManager::Start(TriggerType type) {
  const std::shared_ptr<const FtueData::FTUE> step = PendingStep();
  if (!IsOpen || !step || step->condition.type != type) {
    return false;
  }
  // A running ShowUI step in WaitingAction is refused here, while a GameStart step in the same
  // state passes and begins again.
  if (StartsOnlyPending(type) && m_state != FtueState::Prepare) {
    return false;
  }
  GameDebug::Log(kTag, Format("{0} ready!", step->id));
  IFtueAdapter* adapter = Adapter();
  // Without a presenter the state is left alone and the step stays pending, so a later call can
  // still start it.
  if (!adapter) {
    GameDebug::LogError(kTag, "m_adapter  =  null !");
    return false;
  }
  ChangeState(FtueState::Playing);
  adapter->SetData(step);
  // The presenter may end the step inside this call.
  if (IFtueAdapter* same = Adapter()) {
    same->Start();
  }
  return true;
}

// The step stays pending until the presenter has cleaned up, and the slot is free before
// `onFinish` runs, so that callback can trigger the next step.
void FtueManager::End(bool saveFinished) {
  ChangeState(FtueState::End);
  const std::shared_ptr<const FtueData::FTUE> step = PendingStep();
  if (!step) {
    Log::Error("End Ftue:m_prepare is null");
  } else if (step->condition.type != TriggerType::GameStart || saveFinished) {
    // A GameStart step ended with false is not recorded and can be chosen again; a skipped home
    // step is recorded like a finished one. An id already listed is added a second time, which the
    // lookup does not mind.
    m_finishedIds.push_back(step->id);
    Save();
  }
  if (IFtueAdapter* adapter = Adapter()) {
    adapter->End();
  }
  m_prepare = nullptr;
  // Moved out and cleared before the call, so a callback that sets a new `onFinish` does not have
  // it wiped afterwards.
  const Action finish = std::move(onFinish);
  onFinish = {};
  if (finish) {
    finish();
  }
}

void FtueManager::EndStepLeftAtHome() {
  const std::shared_ptr<const FtueData::FTUE> step = PendingStep();
  if (!step || step->condition.type == TriggerType::GameStart) {
    return;
  }
  GameDebug::Log(kTag, Format("{0} is left at home as a level begins, and ends", step->id));
  End(true);
}

void FtueManager::Save() const {
  DB::SetString(kFinishedKey, JoinIds(m_finishedIds));
}

void FtueManager::Pause() {
  ChangeState(FtueState::Pause);
}

void FtueManager::WaitingAction() {
  ChangeState(FtueState::WaitingAction);
}

void FtueManager::ChangeState(FtueState state) {
  // Stored before the event, so listeners that ask the engine see the new state. Setting the same
  // state again raises the event too.
  m_state = state;
  OnStateChanged.Raise(state);
}

void FtueManager::ContinuePauseFtue() {
  IFtueAdapter* adapter = Adapter();
  // Before `Start` the presenter has no step to show again.
  if (!adapter || m_state == FtueState::None || m_state == FtueState::End || m_state == FtueState::Prepare) {
    return;
  }
  if (!PendingStep()) {
    GameDebug::LogError(kTag, "Ftue Data is null");
    return;
  }
  // Leaves WaitingAction first, so no press is passed on while the page is built up again.
  ChangeState(FtueState::Playing);
  adapter->ContinuePauseFtue();
}

void FtueManager::JumpFtue(int id) {
  m_finishedIds.push_back(id);
  Save();
}

bool FtueManager::HasStageFtue(int stage, int dimension, bool ignoreFinish) const {
  for (const std::shared_ptr<FtueData::FTUE>& step : m_Datas.ftues) {
    const FtueData::FTUE::Trigger& trigger = step->condition;
    if (trigger.type == TriggerType::GameStart && trigger.stage == stage &&
        std::ranges::find(trigger.dimensions, dimension) != trigger.dimensions.end()) {
      // The first match decides: if step 4 is finished and a later step 9 for the same level is
      // not, the answer is still false unless `ignoreFinish` is set.
      return ignoreFinish || !IsFinishedFTUE(step->id);
    }
  }
  return false;
}

}  // namespace lh
