#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/records/view_data.h"
#include "platform/core/enum_names.h"

namespace lh {

LH_ENUM(ChapterType, Career, Festival, Sight);

struct OpenAndId {
  int32_t id = 0;

  LH_JSON_FIELDS(id);
};

/// Ids in order.
struct OpenAndIdList {
  int Count() const { return static_cast<int>(list.size()); }
  bool Contains(int32_t id) const;
  /// The first entry with that id, if there is one.
  void Remove(int32_t id);

  std::vector<OpenAndId> list;

  LH_JSON_FIELDS(list);
};

/// One chapter of the home: a run of rooms. Its names and description are text keys.
struct ChapterData {
  OpenAndIdList roomsId;
  int32_t id = 0;
  ChapterType type = ChapterType::Career;
  std::string openDate;
  std::string nickName;
  std::string cityName;
  Vec3 worldPosition{0};
  std::string describe;
  ViewData view;

  LH_JSON_FIELDS(roomsId, id, type, openDate, nickName, cityName, worldPosition, describe, view);
};

/// The settings asset "ChapterSetting".
struct ChapterSetting {
  std::vector<std::shared_ptr<ChapterData>> chapters;

  LH_JSON_FIELDS(chapters);
};

}  // namespace lh
