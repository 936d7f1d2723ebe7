/*
 * Counts what the player does towards today's drawn tasks. A finished level or building adds one
 * to collectedCount at once, while pieces and mixed specials first gather in tmp_collectedCount.
 * ResetTaskTempTarget empties that gathering and CollectTaskTarget hands it over, so the order for
 * a level is reset, triggers, then the hand-over on a win. None of these methods changes a count
 * while the quest is inactive.
 */
#include <algorithm>

#include "events/design_quest/design_quest_manager.h"
#include "level/game_flow.h"
#include "level/game_logic.h"

namespace lh {
namespace {

using TaskType = DesignQuestConfig::TaskType;

// False with no level loaded as well as in any other game state, so a piece reported outside play
// adds nothing.
bool LevelInPlay() {
  const Ref<GameLogic> level = GameLogic::Instance;
  return level && level->GetGameFlow() == TGameFlow::EGameState_Playing;
}

/// The piece is the task's kind and colour; a line task takes either line in any colour.
bool CountsPiece(const DesignQuestConfig::Task& task, GameElements element, TBlockColor color) {
  if (DesignQuestConfig::IsLine(task.elements)) {
    return DesignQuestConfig::IsLine(element);
  }
  return element == task.elements && color == task.color;
}

/// One special of the pair is `wanted`, the other a line when the task names a line.
bool PairHas(GameElements first, GameElements second, GameElements line, GameElements other) {
  if (DesignQuestConfig::IsLine(line)) {
    return (DesignQuestConfig::IsLine(first) && second == other) ||
           (DesignQuestConfig::IsLine(second) && first == other);
  }
  return (first == line && second == other) || (second == line && first == other);
}

bool CountsPair(const DesignQuestConfig::Task& task, GameElements first, GameElements second) {
  // Either special of the task may be the line, so both roles are tried. For a task of Bomb and
  // LineHorizontal, the pair LineVertical and Bomb fails the first call and passes the second,
  // where the line is matched by kind.
  return PairHas(first, second, task.mixBomb1, task.mixBomb2) || PairHas(first, second, task.mixBomb2, task.mixBomb1);
}

}  // namespace

// Counts left over from a lost level would otherwise be handed over with the next win.
void DesignQuestManager::ResetTaskTempTarget() {
  if (!m_isActive) {
    return;
  }
  for (DesignQuestTask& place : m_tasks) {
    place.tmp_collectedCount = 0;
  }
}

void DesignQuestManager::TriggerCollectElement(GameElements element, TBlockColor color) {
  if (!m_isActive || !LevelInPlay()) {
    return;
  }
  for (int index = 0; index < kPlaces; ++index) {
    const DesignQuestConfig::Task* task = DrawnTask(index);
    if (task && task->type == TaskType::CollectElement && CountsPiece(*task, element, color)) {
      ++m_tasks[index].tmp_collectedCount;
    }
  }
}

void DesignQuestManager::TriggerMixBomb(GameElements first, GameElements second) {
  if (!m_isActive) {
    return;
  }
  for (int index = 0; index < kPlaces; ++index) {
    const DesignQuestConfig::Task* task = DrawnTask(index);
    if (task && task->type == TaskType::MixBomb && CountsPair(*task, first, second)) {
      ++m_tasks[index].tmp_collectedCount;
    }
  }
}

void DesignQuestManager::AddProgress(TaskType type) {
  if (!m_isActive) {
    return;
  }
  for (int index = 0; index < kPlaces; ++index) {
    const DesignQuestConfig::Task* task = DrawnTask(index);
    if (task && task->type == type) {
      SetCurrentCollectCount(index, m_tasks[index].collectedCount + 1);
    }
  }
}

void DesignQuestManager::TriggerFinishStage() {
  AddProgress(TaskType::FinishStage);
}

void DesignQuestManager::TriggerFinishBuilding() {
  AddProgress(TaskType::FinishBuilding);
}

void DesignQuestManager::CollectTaskTarget() {
  if (!m_isActive) {
    return;
  }
  for (int index = 0; index < kPlaces; ++index) {
    DesignQuestTask& place = m_tasks[index];
    if (place.tmp_collectedCount > 0) {
      // The gathering is emptied as it is read, so a second call adds nothing. With 4 counted and
      // 3 gathered, SetCurrentCollectCount gets 7.
      const int gathered = std::exchange(place.tmp_collectedCount, 0);
      SetCurrentCollectCount(index, place.collectedCount + gathered);
    }
  }
}

}  // namespace lh
