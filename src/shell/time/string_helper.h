#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace lh {

/// Texts for countdowns, lists of numbers and names.
class StringHelper {
 public:
  /// "26:03:04": whole hours, without days.
  static std::string GetTimeCountDownString(TimeSpan span);
  /// Also gives the seconds shown, and whether they are fewer than any that these forms have shown before. A negative
  /// time shows as zeros.
  static std::string GetTimeCountDownString(int64_t& leftSecond, bool& secondChange, TimeSpan timeSpan);
  static std::string GetTimeCountDownString(DateTime start, DateTime end, int64_t& leftSecond, bool& secondChange);
  /// Without `showHour` the hours are dropped, not counted as minutes.
  static std::string GetTimeCountDownString(int leftTime, bool showHour);

  /// Numbers apart by "," or "|", filled up with zeros. Any fault gives nothing but zeros.
  static std::vector<int32_t> TransStringToIntArray(std::string_view str, int arraySize);
  static std::string TransArrayIntToString(const std::vector<int32_t>& arrays);

  /// Up to 999; empty for 0 and beyond.
  static std::string GetChineseNumber(int number);
  static std::string GetChineseSingleNumber(int number);

  /// Cuts to `count` characters and "...", unless that would save only one.
  static std::string GetSubString(std::string_view str, int count);

 private:
  static inline int64_t m_lastSecond = 0;
};

}  // namespace lh
