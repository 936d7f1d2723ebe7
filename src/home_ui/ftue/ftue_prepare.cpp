/*
 * Turns a reported situation into the pending step: the setters fill one shared `Criteria`,
 * `Trigger` derives from the type which fields to compare, and `Select` walks the engine's list
 * for a match. The chosen criteria then become the engine's `m_prepare`, and the state turns to
 * Prepare. While that slot is taken `Trigger` refuses, until the engine's `End` or an empty `Test`
 * clears it.
 */
#include <algorithm>
#include <optional>

#include "home_ui/ftue/ftue_criteria.h"
#include "home_ui/ftue/ftue_manager.h"

// How a situation chooses its step: the fields that count depend on the kind of situation and on which of its values
// are given, and the first step in list order that matches decides, even when it is finished.

namespace lh {
namespace {

using FTUE = FtueData::FTUE;
using Criteria = FtueManager::FtuePrepare::Criteria;

/// A live number counts from 1; sources pass 0 or less for what they do not know.
bool IsGiven(int value) {
  return value >= 1;
}

/// Which trigger fields a situation compares.
struct Comparison {
  bool place = false;
  bool stage = false;
  bool furniture = false;
  bool window = false;
  bool dimension = false;
};

/// Nothing when the situation can choose no step at all.
std::optional<Comparison> ComparisonFor(FTUE::TriggerType type, const Criteria& criteria) {
  // Chapter and room count only as a pair: chapter 3 with room 0 leaves the place uncompared. The
  // stage counts in turn only with a known place, except for GameStart, which tests it alone.
  const bool place = IsGiven(criteria.chapterId) && IsGiven(criteria.roomId);
  const bool stage = place && IsGiven(criteria.stage);
  switch (type) {
    case FTUE::TriggerType::ShowUI:
    case FTUE::TriggerType::HideUI:
      // With just a window name given, a step written for chapter 2 matches in whatever chapter
      // that window is reported, since unknown fields are not compared.
      return Comparison{.place = place, .stage = stage, .window = true};
    case FTUE::TriggerType::ActiveRoom:
      return place ? std::optional(Comparison{.place = true, .stage = stage}) : std::nullopt;
    case FTUE::TriggerType::GameStart:
      // The dimension is compared as it stands, with no test whether it was given.
      return IsGiven(criteria.stage) ? std::optional(Comparison{.stage = true, .dimension = true}) : std::nullopt;
    case FTUE::TriggerType::BuildFinished:
      return IsGiven(criteria.furniture) ? std::optional(Comparison{.place = place, .stage = stage, .furniture = true})
                                         : std::nullopt;
    case FTUE::TriggerType::EnterFestivalRoom:
      // A stage is not compared here, even when one is given.
      return place ? std::optional(Comparison{.place = true}) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// Meant for ShowUI and HideUI, the two types that set `window`; another type would read `hideUI`.
const std::string& WindowOf(const FTUE::Trigger& trigger, FTUE::TriggerType type) {
  return type == FTUE::TriggerType::ShowUI ? trigger.showUI : trigger.hideUI;
}

const std::string& WindowOf(const Criteria& criteria, FTUE::TriggerType type) {
  return type == FTUE::TriggerType::ShowUI ? criteria.showUI : criteria.hideUI;
}

// A field whose flag is off cannot reject a step. With chapter 2, room 1 and no stage, a step for
// chapter 2, room 1, stage 5 matches.
bool Matches(const FTUE::Trigger& trigger, FTUE::TriggerType type, const Criteria& criteria,
             const Comparison& compare) {
  if (trigger.type != type) {
    return false;
  }
  if (compare.place && (trigger.chapterId != criteria.chapterId || trigger.roomId != criteria.roomId)) {
    return false;
  }
  if (compare.stage && trigger.stage != criteria.stage) {
    return false;
  }
  if (compare.furniture && trigger.furnitureId != criteria.furniture) {
    return false;
  }
  if (compare.window && WindowOf(trigger, type) != WindowOf(criteria, type)) {
    return false;
  }
  // A step with an empty list of dimensions matches no GameStart.
  return !compare.dimension || std::ranges::find(trigger.dimensions, criteria.dimension) != trigger.dimensions.end();
}

// Level steps and the other steps come from different assets, so a type waits only for the flag of
// its own asset.
bool StepsLoadedFor(FTUE::TriggerType type) {
  return type == FTUE::TriggerType::GameStart ? FtueManager::LoadedStageData : FtueManager::LoadedMapData;
}

}  // namespace

FtueManager::FtuePrepare::FtuePrepare() : m_criteria(std::make_shared<Criteria>()) {}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::Stage(int stage) {
  m_criteria->stage = stage;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::Dimension(int dimension) {
  m_criteria->dimension = dimension;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::Chapter(int chapterId) {
  m_criteria->chapterId = chapterId;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::Room(int roomOrder) {
  m_criteria->roomId = roomOrder;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::ShowUI(const std::string& window) {
  m_criteria->showUI = window;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::HideUI(const std::string& window) {
  m_criteria->hideUI = window;
  return *this;
}

FtueManager::FtuePrepare& FtueManager::FtuePrepare::Furniture(int furnitureId) {
  m_criteria->furniture = furnitureId;
  return *this;
}

const std::shared_ptr<const FtueData::FTUE>& FtueManager::FtuePrepare::Data() const {
  return m_criteria->ftue;
}

std::shared_ptr<const FtueData::FTUE> FtueManager::FtuePrepare::Select(TriggerType type) const {
  const std::optional<Comparison> compare = ComparisonFor(type, *m_criteria);
  if (!compare) {
    return nullptr;
  }
  // Dereferenced untested, so callers must have checked `Instance`, as `Trigger` does.
  const FtueManager& engine = *Instance;
  for (const std::shared_ptr<FtueData::FTUE>& step : engine.Steps()) {
    if (Matches(step->condition, type, *m_criteria, *compare)) {
      // A finished match ends the search with nothing; it is not passed over for a later step with
      // the same trigger.
      return engine.IsFinishedFTUE(step->id) ? nullptr : step;
    }
  }
  return nullptr;
}

bool FtueManager::FtuePrepare::Trigger(TriggerType type) {
  if (!Instance || !StepsLoadedFor(type) || !IsOpen || m_prepare) {
    return false;
  }
  // Criteria that already hold a step keep it: it is neither matched nor tested for being finished
  // again.
  if (!m_criteria->ftue) {
    m_criteria->ftue = Select(type);
  }
  if (!m_criteria->ftue) {
    return false;
  }
  // The slot is filled before the event, so listeners to the Prepare state already find the
  // pending step.
  m_prepare = m_criteria;
  Instance->ChangeState(FtueState::Prepare);
  return true;
}

void FtueManager::FtuePrepare::Test(std::shared_ptr<const FtueData::FTUE> step) {
  // Skips the tests of `Trigger` and replaces a step that is already pending.
  m_criteria->ftue = std::move(step);
  if (!m_criteria->ftue) {
    // Clearing leaves the engine's state as it is and raises no event.
    m_prepare = nullptr;
    return;
  }
  m_prepare = m_criteria;
  if (Instance) {
    Instance->ChangeState(FtueState::Prepare);
  }
}

}  // namespace lh
