#pragma once

#include <string>

#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// When a festival runs, and the chapter that it opens.
struct FestivalSetting {
  std::string startDate;
  std::string endDate;
  std::string festivalName;
  int chapterId = 0;

  LH_JSON_FIELDS(startDate, endDate, festivalName, chapterId);
};

/// Read from the settings' member "festivalSetting".
inline constexpr SettingsField<std::vector<FestivalSetting>> festivalSetting{"festivalSetting"};

}  // namespace lh
