/*
 * Checks the festival and shop settings in the game's data and appends what is wrong to a shared
 * error list, so one run can report several faults. CheckPiggyAndFestivalSettings reads the
 * settings and then the chapter list, and passes each festival through FestivalFault, which hands
 * the chapter part to ChapterFault. Those two return a message or nothing and never touch the
 * error list; only the entry point adds a location.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"
#include "platform/core/date_time.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Festival {
  std::string startDate;
  std::string endDate;
  std::string festivalName;
  int chapterId = 0;

  LH_JSON_FIELDS(startDate, endDate, festivalName, chapterId);
};

struct ShopItem {
  int shopItemId = 0;

  LH_JSON_FIELDS(shopItemId);
};

// The name ShopItems is also written out as part of the error location at the end of the file, so
// a rename has to reach both.
struct Purchases {
  std::vector<ShopItem> ShopItems;

  LH_JSON_FIELDS(ShopItems);
};

struct Settings {
  int DefaultFestivalCoin = 0;
  std::vector<Festival> festivalSetting;
  /// Absent from settings that sell nothing.
  std::optional<Purchases> purchaseSetting;

  LH_JSON_FIELDS(DefaultFestivalCoin, festivalSetting, purchaseSetting);
};

struct Room {
  int id = 0;

  LH_JSON_FIELDS(id);
};

struct Rooms {
  std::vector<Room> list;

  LH_JSON_FIELDS(list);
};

struct Chapter {
  int id = 0;
  int type = 0;
  Rooms roomsId;

  LH_JSON_FIELDS(id, type, roomsId);
};

struct Catalogue {
  std::vector<Chapter> chapters;

  LH_JSON_FIELDS(chapters);
};

/// The chapter type of a festival.
constexpr int kFestivalChapter = 1;
/// The piggies' shop items, one for each of the three.
constexpr int kFirstPiggyItem = 15;
constexpr int kPiggies = 3;

/// What keeps the festival's chapter from opening on the map: it must be a festival chapter with a room to build.
std::optional<std::string> ChapterFault(const Catalogue& catalogue, int chapterId) {
  // If two chapters share an id, the first in the list decides.
  const auto chapter = std::ranges::find(catalogue.chapters, chapterId, &Chapter::id);
  if (chapter == catalogue.chapters.end() || chapter->type != kFestivalChapter) {
    return fmt::format("opens chapter {}, which is no festival chapter", chapterId);
  }
  if (chapter->roomsId.list.empty()) {
    return fmt::format("opens chapter {}, which has no room", chapterId);
  }
  return std::nullopt;
}

// Returns only the first fault, so a festival with several shows them one run at a time. The name
// is tested first because the later messages identify the festival by it.
std::optional<std::string> FestivalFault(const Festival& festival,
                                         const std::optional<DataRecord<Catalogue>>& catalogue) {
  if (festival.festivalName.empty()) {
    return "a festival has no name";
  }
  const std::optional<DateTime> start = DateTime::TryParse(festival.startDate);
  const std::optional<DateTime> end = DateTime::TryParse(festival.endDate);
  // Both dates must have parsed before the comparison below dereferences them.
  if (!start || !end) {
    return fmt::format("the festival {} has a date that does not read", festival.festivalName);
  }
  // The comparison is strict: a festival that starts and ends at the same moment is refused.
  if (!(*start < *end)) {
    return fmt::format("the festival {} does not end after it starts", festival.festivalName);
  }
  // Without a chapter list the chapter cannot be judged, but the name and date checks above still
  // count.
  if (!catalogue) {
    return std::nullopt;
  }
  // ChapterFault returns a phrase without a subject, such as "opens chapter 7, which has no room",
  // and the festival's name is put in front of it here.
  if (const std::optional<std::string> fault = ChapterFault(catalogue->record, festival.chapterId)) {
    return fmt::format("the festival {} {}", festival.festivalName, *fault);
  }
  return std::nullopt;
}

bool HasShopItem(const Purchases& purchases, int shopItemId) {
  return std::ranges::find(purchases.ShopItems, shopItemId, &ShopItem::shopItemId) != purchases.ShopItems.end();
}

}  // namespace

void CheckPiggyAndFestivalSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  const auto catalogue = ReadData<Catalogue>(units, "ChapterSetting", errors);
  for (const Festival& festival : settings->record.festivalSetting) {
    if (const std::optional<std::string> fault = FestivalFault(festival, catalogue)) {
      // The location names the whole list, not the entry, so the message has to say which festival
      // it means.
      errors.emplace_back(settings->At({"festivalSetting"}), *fault);
    }
  }
  if (settings->record.DefaultFestivalCoin < 0) {
    errors.emplace_back(settings->At({"DefaultFestivalCoin"}), "the first festival coins are below zero");
  }
  const std::optional<Purchases>& purchases = settings->record.purchaseSetting;
  // With three piggies this looks for items 15, 16 and 17, and a missing 16 is reported for piggy
  // 2. Settings without a purchase record skip the loop, while a record with an empty list gives
  // three errors.
  for (int piggy = 0; purchases && piggy < kPiggies; ++piggy) {
    if (!HasShopItem(*purchases, kFirstPiggyItem + piggy)) {
      errors.emplace_back(settings->At({"purchaseSetting", "ShopItems"}),
                          fmt::format("the shop has no item {} for piggy {}", kFirstPiggyItem + piggy, piggy + 1));
    }
  }
}

}  // namespace lh::bake
