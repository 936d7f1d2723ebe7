#pragma once

#include <string>

#include "platform/core/date_time.h"

namespace lh {

/// A day of the year with its month's name, as the current language writes it: "Feb 13", "13. Februar",
/// "13 февраля", "2月13日". The language's texts give the month names ("Date_MonthNames", twelve between bars, in the
/// case that follows a day) and the order ("Date_DayAndMonth": the month's name, then the day).
std::string LocalizedDayAndMonth(DateTime date);

}  // namespace lh
