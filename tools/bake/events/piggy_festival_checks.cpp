#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "bake/events/event_settings.h"
#include "platform/core/date_time.h"
#include "platform/core/json_record.h"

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

struct Chapter {
  int id = 0;
  int type = 0;

  LH_JSON_FIELDS(id, type);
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

template <class Record>
struct Found {
  Record record;
  Location where;
};

template <class Record>
std::optional<Found<Record>> Read(const std::vector<Unit>& units, std::string_view name) {
  for (const Unit& unit : units) {
    const Output& output = unit.output;
    if (output.entries.size() != 1 || output.definitions.empty() || output.definitions.front().name != name) {
      continue;
    }
    const Location& where = output.definitions.front().where;
    try {
      return Found<Record>{FromJsonText<Record>(output.entries.front().bytes), where};
    } catch (const JsonError& error) {
      throw SourceError(where, error.what());
    }
  }
  return std::nullopt;
}

bool IsFestivalChapter(const std::optional<Found<Catalogue>>& catalogue, int chapterId) {
  if (!catalogue) {
    return true;
  }
  for (const Chapter& chapter : catalogue->record.chapters) {
    if (chapter.id == chapterId) {
      return chapter.type == kFestivalChapter;
    }
  }
  return false;
}

std::optional<std::string> FestivalFault(const Festival& festival, const std::optional<Found<Catalogue>>& catalogue) {
  if (festival.festivalName.empty()) {
    return "a festival has no name";
  }
  const std::optional<DateTime> start = DateTime::TryParse(festival.startDate);
  const std::optional<DateTime> end = DateTime::TryParse(festival.endDate);
  if (!start || !end) {
    return fmt::format("the festival {} has a date that does not read", festival.festivalName);
  }
  if (*end < *start) {
    return fmt::format("the festival {} ends before it starts", festival.festivalName);
  }
  if (!IsFestivalChapter(catalogue, festival.chapterId)) {
    return fmt::format("the festival {} opens chapter {}, which is no festival chapter", festival.festivalName,
                       festival.chapterId);
  }
  return std::nullopt;
}

bool HasShopItem(const Purchases& purchases, int shopItemId) {
  for (const ShopItem& item : purchases.ShopItems) {
    if (item.shopItemId == shopItemId) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckPiggyAndFestivalSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = Read<Settings>(units, "AppData");
  if (!settings) {
    return;
  }
  const auto catalogue = Read<Catalogue>(units, "ChapterSetting");
  for (const Festival& festival : settings->record.festivalSetting) {
    if (const std::optional<std::string> fault = FestivalFault(festival, catalogue)) {
      errors.emplace_back(settings->where, *fault);
    }
  }
  if (settings->record.DefaultFestivalCoin < 0) {
    errors.emplace_back(settings->where, "the first festival coins are below zero");
  }
  const std::optional<Purchases>& purchases = settings->record.purchaseSetting;
  for (int piggy = 0; purchases && piggy < kPiggies; ++piggy) {
    if (!HasShopItem(*purchases, kFirstPiggyItem + piggy)) {
      errors.emplace_back(settings->where,
                          fmt::format("the shop has no item {} for piggy {}", kFirstPiggyItem + piggy, piggy + 1));
    }
  }
}

}  // namespace lh::bake
