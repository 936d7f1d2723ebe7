/*
 * Turns times, number lists and small numbers into display text, and parses lists back. The
 * countdown forms that look for a change of second share one static baseline, `m_lastSecond`, and
 * the integer form passes through it too, so a value shown for one caller affects what the next is
 * told.
 */
#include "shell/time/string_helper.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr int kLargestChineseNumber = 999;
constexpr std::string_view kChineseDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

}  // namespace

std::string StringHelper::GetTimeCountDownString(TimeSpan span) {
  // Hours come from the ticks, so days are folded in: 1 day and 2 hours give 26.
  return Format("{0:00}:{1:00}:{2:00}", span.Ticks() / kTicksPerHour, span.Minutes(), span.Seconds());
}

std::string StringHelper::GetTimeCountDownString(int64_t& leftSecond, bool& secondChange, TimeSpan timeSpan) {
  const int64_t total = timeSpan.Ticks() / kTicksPerSecond;
  // 0 means no baseline: the first call, and one after a countdown has reached 0, takes its own
  // total and reports no change.
  if (m_lastSecond == 0) {
    m_lastSecond = total;
  }
  leftSecond = std::max<int64_t>(total, 0);
  secondChange = total >= 0 && m_lastSecond > total;
  if (secondChange) {
    m_lastSecond = total;
  }
  return GetTimeCountDownString(TimeSpan(leftSecond * kTicksPerSecond));
}

std::string StringHelper::GetTimeCountDownString(DateTime start, DateTime end, int64_t& leftSecond,
                                                 bool& secondChange) {
  return GetTimeCountDownString(leftSecond, secondChange, end - start);
}

std::string StringHelper::GetTimeCountDownString(int leftTime, bool showHour) {
  int64_t seconds = 0;
  bool changed = false;
  const std::string text = GetTimeCountDownString(seconds, changed, TimeSpan::FromSeconds(leftTime));
  return showHour ? text : text.substr(text.find(':') + 1);
}

std::vector<int32_t> StringHelper::TransStringToIntArray(std::string_view str, int arraySize) {
  const size_t size = static_cast<size_t>(std::max(arraySize, 0));
  std::vector<int32_t> numbers;
  for (const std::string& piece : Split(str, ",|", EmptyPieces::Drop)) {
    const std::optional<int32_t> number = TryParse<int32_t>(piece);
    // One number too many is a fault too: for a size of 2, "1,2,3" gives 0, 0, while "1" gives 1,
    // 0.
    if (!number || numbers.size() == size) {
      return std::vector<int32_t>(size);
    }
    numbers.push_back(*number);
  }
  numbers.resize(size);
  return numbers;
}

std::string StringHelper::TransArrayIntToString(const std::vector<int32_t>& arrays) {
  return arrays.empty() || LocalUser::Current().AvailabeStage < 1 ? "0" : Join(arrays, ",");
}

std::string StringHelper::GetChineseSingleNumber(int number) {
  return std::string(number >= 1 && number <= 9 ? kChineseDigits[number] : "");
}

std::string StringHelper::GetChineseNumber(int number) {
  if (number > kLargestChineseNumber) {
    return "";
  }
  const std::string hundreds = GetChineseSingleNumber(number / 100);
  const std::string tens = GetChineseSingleNumber(number % 100 / 10);
  const std::string units = GetChineseSingleNumber(number % 10);
  if (number < 10) {
    // Also the way out for 0 and negative numbers, whose units are empty.
    return units;
  }
  if (number < 100) {
    // 10 to 19 drop the leading digit: 15 is 十五, but 25 is 二十五.
    return (number < 20 ? "" : tens) + "十" + units;
  }
  if (tens.empty()) {
    // A missing ten needs 零 before the units: 105 is 一百零五, 300 just 三百.
    return units.empty() ? hundreds + "百" : hundreds + "百零" + units;
  }
  return hundreds + "百" + tens + "十" + units;
}

std::string StringHelper::GetSubString(std::string_view str, int count) {
  // With a `count` of 5, six UTF-16 units stay whole and seven become five and the dots.
  return Utf16Length(str) > count + 1 ? Utf16Substring(str, 0, count) + "..." : std::string(str);
}

}  // namespace lh
