#include "framework/localization/localized_date.h"

#include <vector>

#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/enum_names.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr size_t kMonthsPerYear = 12;

/// The month's name in the current language; a table without twelve names is logged, and the English short name
/// stands in.
std::string MonthName(DateTime date) {
  const std::vector<std::string> names = Split(LocalizationManager::GetLocalizationStr("Date_MonthNames"), '|');
  if (names.size() != kMonthsPerYear) {
    GameDebug::LogError("LocalizedDate", "Date_MonthNames of " + EnumName(LocalizationManager::CurLanguage()) +
                                             " does not name twelve months");
    return date.ToString("MMM");
  }
  return names[date.Month() - 1];
}

}  // namespace

std::string LocalizedDayAndMonth(DateTime date) {
  return Format(LocalizationManager::GetLocalizationStr("Date_DayAndMonth"), MonthName(date), date.Day());
}

}  // namespace lh
