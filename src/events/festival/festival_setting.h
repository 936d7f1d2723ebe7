#pragma once

#include <string>

#include "platform/core/json_record.h"

namespace lh {

/// When a festival runs, and the chapter that it opens.
struct FestivalSetting {
  std::string startDate;
  std::string endDate;
  std::string festivalName;
  int chapterId = 0;

  LH_JSON_FIELDS(startDate, endDate, festivalName, chapterId);
};

}  // namespace lh
