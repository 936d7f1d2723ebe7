/*
 * Compares the caps in the settings asset with the compiled units: level names give the stage
 * limit, and the chapter catalogue gives the rooms. Faults are added to the caller's list rather
 * than thrown, so one run can report several. Without readable settings nothing is checked;
 * without a readable catalogue just the rooms are left out.
 */
#include "bake/content_cap.h"

#include <fmt/format.h>

#include <set>

#include "bake/data_record.h"

namespace lh::bake {
namespace {

// What the check reads of the game's records.

struct Cap {
  int MaxStageCount = 0;
  int MaxChapterID = 0;
  int MaxRoomOrder = 0;

  LH_JSON_FIELDS(MaxStageCount, MaxChapterID, MaxRoomOrder);
};

struct Room {
  int id = 0;

  LH_JSON_FIELDS(id);
};

template <class Entry>
struct ListOf {
  std::vector<Entry> list;

  LH_JSON_FIELDS(list);
};

struct Settings {
  Cap DefaultStageToRoom;
  ListOf<Cap> StageToRoomConfig;

  LH_JSON_FIELDS(DefaultStageToRoom, StageToRoomConfig);
};

struct Chapter {
  int id = 0;
  ListOf<Room> roomsId;

  LH_JSON_FIELDS(id, roomsId);
};

struct Catalogue {
  std::vector<Chapter> chapters;

  LH_JSON_FIELDS(chapters);
};

/// How many levels there are in an unbroken run from the first.
int CountLevels(const std::vector<Unit>& units) {
  std::set<std::string> names;
  for (const Unit& unit : units) {
    for (const Mention& definition : unit.output.definitions) {
      names.insert(definition.name);
    }
  }
  int count = 0;
  // Stage1_1, Stage2_1 and Stage4_1 count as 2, because the gap at 3 ends the run.
  while (names.contains(fmt::format("Stage{}_1", count + 1))) {
    ++count;
  }
  return count;
}

// Rooms count from 1: a chapter with 3 rooms accepts the orders 1 to 3.
bool HasLastRoomOf(const Catalogue& catalogue, const Cap& cap) {
  const auto chapter = std::ranges::find(catalogue.chapters, cap.MaxChapterID, &Chapter::id);
  return chapter != catalogue.chapters.end() && cap.MaxRoomOrder >= 1 &&
         cap.MaxRoomOrder <= std::ssize(chapter->roomsId.list);
}

}  // namespace

void CheckContentCaps(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  std::vector<Cap> caps = settings->record.StageToRoomConfig.list;
  // The default joins the list before the maximum is taken, which needs at least one element.
  caps.push_back(settings->record.DefaultStageToRoom);

  const int highest = std::ranges::max(caps, {}, &Cap::MaxStageCount).MaxStageCount;
  const int levels = CountLevels(units);
  if (highest != levels) {
    errors.emplace_back(settings->where,
                        fmt::format("the highest MaxStageCount is {}, but the levels end at {}", highest, levels));
  }

  const auto catalogue = ReadData<Catalogue>(units, "ChapterSetting", errors);
  for (const Cap& cap : caps) {
    // No catalogue at all is no fault here, and one that does not parse was reported by ReadData
    // already.
    if (catalogue && !HasLastRoomOf(catalogue->record, cap)) {
      errors.emplace_back(settings->where, fmt::format("a cap ends at room {} of chapter {}, which does not exist",
                                                       cap.MaxRoomOrder, cap.MaxChapterID));
    }
  }
}

}  // namespace lh::bake
