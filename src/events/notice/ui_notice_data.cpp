/*
 * Decides whether a message may be shown to this player now. IsAvailable joins small tests of the
 * build, install, room, dates and contents, and the first that fails ends the check. Blank or zero
 * conditions count as no condition, while a date that does not read fails the message.
 */
#include "events/notice/ui_notice_data.h"

#include <optional>

#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "platform/core/date_time.h"
#include "platform/core/wall_clock.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Notice";

// Both bounds are inclusive and 0 or less means none: 10 and 12 admit builds 10 to 12, and 10 with
// 0 admits 10 and later.
bool FitsTheBuild(const UINoticeData& data) {
  if (data.maxVersion > 0 && App::BuildVersionNum() > data.maxVersion) {
    return false;
  }
  return data.minVersion <= 0 || App::BuildVersionNum() >= data.minVersion;
}

bool FitsTheInstall(const UINoticeData& data) {
  return data.userType == App::InstallState::Normal || data.userType == App::installState;
}

bool FitsTheRoom(const UINoticeData& data) {
  // Without a chapter the room is ignored. Chapter 3 with room 0 fits every room of chapter 3, but
  // no longer a player who has moved on to chapter 4.
  if (data.chapter < 1) {
    return true;
  }
  const LocalUser& user = LocalUser::Current();
  return data.chapter == user.AvailableChapter && (data.room < 1 || data.room == user.AvailableRoomOrder);
}

/// The date of a bound, or none for a blank one; a bound that does not read is logged and fails the message.
bool ReadBound(const UINoticeData& data, const std::string& text, std::optional<DateTime>& bound) {
  bound.reset();
  if (AppExtensions::IsNullOrWhiteSpace(text)) {
    return true;
  }
  bound = DateTime::TryParse(text);
  if (!bound) {
    GameDebug::Log(kTag, "The message \"" + data.id + "\" has a date that does not read; it is not shown");
  }
  return bound.has_value();
}

bool FitsTheDates(const UINoticeData& data) {
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  if (!ReadBound(data, data.startTime, start) || !ReadBound(data, data.endTime, end)) {
    return false;
  }
  const DateTime now = WallClock::Now();
  // Both ends are inclusive, and a missing bound leaves its side open.
  return (!start || *start <= now) && (!end || *end >= now);
}

bool HasItsAddress(const UINoticeData& data) {
  if (data.type != UINoticeData::NoticeType::OpenUrl || !AppExtensions::IsNullOrWhiteSpace(data.url)) {
    return true;
  }
  GameDebug::Log(kTag, "The message \"" + data.id + "\" opens an address but has none; it is not shown");
  return false;
}

}  // namespace

bool UINoticeData::IsAvailable() const {
  // An id is required because the notice's saved keys are built from it. The tests that log come
  // late, so a bad date is not reported for a message already ruled out by build, install or room.
  return !id.empty() && FitsTheBuild(*this) && FitsTheInstall(*this) && FitsTheRoom(*this) && FitsTheDates(*this) &&
         !AppExtensions::IsNullOrWhiteSpace(content) && HasItsAddress(*this);
}

}  // namespace lh
