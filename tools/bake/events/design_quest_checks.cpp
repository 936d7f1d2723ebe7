#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int count = 0;

  LH_JSON_FIELDS(count);
};

struct Task {
  int type = 0;
  int targetCount = 0;
  int elements = 0;
  int color = 0;
  int mixBomb1 = 0;
  int mixBomb2 = 0;

  LH_JSON_FIELDS(type, targetCount, elements, color, mixBomb1, mixBomb2);
};

struct Place {
  Reward taskRewards;
  std::vector<Task> levelTask;

  LH_JSON_FIELDS(taskRewards, levelTask);
};

struct Quest {
  int openLevel = 0;
  std::vector<Place> taskDatas;

  LH_JSON_FIELDS(openLevel, taskDatas);
};

struct Settings {
  std::optional<Quest> designQuestConfig;

  LH_JSON_FIELDS(designQuestConfig);
};

/// The window shows three places, easy, normal and hard.
constexpr std::size_t kPlaces = 3;
/// Each place draws among this many tasks at least, so that places can avoid each other's draws.
constexpr std::size_t kFewestCandidates = 3;
/// The quest must open while some levels remain to play it.
constexpr int kLastOpenLevel = 58;

enum TaskType { kFinishStage = 0, kFinishBuilding = 1, kCollectElement = 2, kMixBomb = 3 };
/// The pieces' kinds as the levels store them.
constexpr int kBlock = 1;
constexpr std::array kSpecials = {2, 3, 4, 6, 7};  // Both lines, bomb, rainbow, flying bomb.
/// Purple, green, pink, yellow and red: the colours the quest has words and icons for.
constexpr std::array kQuestColours = {1, 2, 3, 4, 5};

template <std::size_t N>
bool IsOneOf(const std::array<int, N>& values, int value) {
  return std::ranges::find(values, value) != values.end();
}

std::optional<std::string> TaskFault(const Task& task) {
  if (task.targetCount < 1) {
    return fmt::format("has a target of {}", task.targetCount);
  }
  switch (task.type) {
    case kFinishStage:
    case kFinishBuilding:
      return std::nullopt;
    case kCollectElement:
      if (IsOneOf(kSpecials, task.elements) || (task.elements == kBlock && IsOneOf(kQuestColours, task.color))) {
        return std::nullopt;
      }
      return fmt::format("collects piece {} of colour {}, which the quest cannot name", task.elements, task.color);
    case kMixBomb:
      if (IsOneOf(kSpecials, task.mixBomb1) && IsOneOf(kSpecials, task.mixBomb2)) {
        return std::nullopt;
      }
      return fmt::format("fires pieces {} and {}, not a pair of specials", task.mixBomb1, task.mixBomb2);
    default:
      return fmt::format("is of an unknown type {}", task.type);
  }
}

void CheckPlace(const Place& place, std::size_t index, const Location& where, Errors& errors) {
  if (place.levelTask.size() < kFewestCandidates) {
    errors.emplace_back(where, fmt::format("quest place {} draws among {} tasks, fewer than {}", index,
                                           place.levelTask.size(), kFewestCandidates));
  }
  if (place.taskRewards.count < 1) {
    errors.emplace_back(where, fmt::format("quest place {} pays nothing", index));
  }
  for (std::size_t i = 0; i < place.levelTask.size(); ++i) {
    if (const std::optional<std::string> fault = TaskFault(place.levelTask[i])) {
      errors.emplace_back(where, fmt::format("task {} of quest place {} {}", i, index, *fault));
    }
  }
}

void CheckQuest(const Quest& quest, const DataRecord<Settings>& settings, Errors& errors) {
  const Location where = settings.At({"designQuestConfig"});
  if (quest.openLevel > kLastOpenLevel) {
    errors.emplace_back(where, fmt::format("the quest opens at level {}, past {}", quest.openLevel, kLastOpenLevel));
  }
  if (quest.taskDatas.size() != kPlaces) {
    errors.emplace_back(where, fmt::format("the quest has {} places, not {}", quest.taskDatas.size(), kPlaces));
  }
  for (std::size_t i = 0; i < quest.taskDatas.size(); ++i) {
    CheckPlace(quest.taskDatas[i], i, settings.At({"designQuestConfig", "taskDatas"}), errors);
  }
}

}  // namespace

void CheckDesignQuestSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (settings && settings->record.designQuestConfig) {
    CheckQuest(*settings->record.designQuestConfig, *settings, errors);
  }
}

}  // namespace lh::bake
