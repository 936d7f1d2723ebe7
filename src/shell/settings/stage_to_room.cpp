/*
 * Works out from the calendar how far the content is open. The dates all count from `FirstFriday`;
 * the periods since then select an entry of the list, and `ChooseCap` weighs that against the
 * highest level stored in `GlobalVars`. The settings must be loaded first, because the base cap
 * comes from them.
 */
#include "shell/settings/stage_to_room.h"

#include <algorithm>

#include "framework/util/app_extensions.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr int kDaysBetweenReleases = 14;
/// So many levels below the base cap count as released on the schedule's first Friday.
constexpr int kNewestBaseLevels = 60;

const StageToRoom& BaseCap() {
  return LumenhallSettingData::Current().DefaultStageToRoom;
}

}  // namespace

int StageToRoomList::GetCurrentUseIndex() const {
  const int days = (GlobalVars::TimeNow() - FirstFriday()).Days();
  // Days 0 to 13 give 0 - 1 = -1, day 14 gives 0, and day 30 gives 2 - 1 = 1. The clamp keeps
  // every earlier date at exactly -1.
  return std::max(days, 0) / kDaysBetweenReleases - 1;
}

StageToRoom StageToRoomList::GetMaxStageNumToRoom() const {
  const int index = list.empty() ? -1 : GetCurrentUseIndex();
  // The sign is tested before the conversion to `size_t`. Once the schedule has run out, the last
  // entry stays in force: with three entries, index 7 gives `list[2]`.
  return index < 0 ? BaseCap() : list[std::min<size_t>(index, list.size() - 1)];
}

StageToRoom StageToRoomList::Get(int stage) const {
  const StageToRoom* entry = FindEndingAt(stage);
  return entry ? *entry : BaseCap();
}

bool StageToRoomList::IsHighDifficulty(int stage) const {
  const int baseStages = BaseCap().MaxStageCount;
  if (stage < baseStages - kNewestBaseLevels) {
    return false;
  }
  DateTime released = FirstFriday();
  const auto entry = std::ranges::find_if(list, [&](const StageToRoom& cap) { return cap.MaxStageCount > stage; });
  if (stage > baseStages && entry != list.end()) {
    // The entry at index 0 is released 14 days after the first Friday and the one at index 2 after
    // 42, in step with `GetCurrentUseIndex`. A level beyond the last entry keeps the first Friday
    // as its date.
    released = released.AddDays(kDaysBetweenReleases * (entry - list.begin() + 1));
  }
  return released.AddMonths(1) >= GlobalVars::TimeNow();
}

StageToRoom StageToRoomList::ChooseCap() const {
  const StageToRoom due = GetMaxStageNumToRoom();
  const int lastMaxStage = GlobalVars::LastMaxStageNum();
  // Reached when the date now gives less than before, for example after a changed schedule or
  // clock. The stored level is not lowered, and if no entry ends at it any more, the date's cap
  // applies.
  if (lastMaxStage > due.MaxStageCount) {
    const StageToRoom* alreadyHad = FindEndingAt(lastMaxStage);
    return alreadyHad ? *alreadyHad : due;
  }
  if (lastMaxStage != due.MaxStageCount) {
    GlobalVars::SetLastMaxStageNum(due.MaxStageCount);
  }
  return due;
}

DateTime StageToRoomList::FirstFriday() const {
  // A schedule without a date began long ago.
  return GlobalVars::GetNextFridayDate(upgradeDate.empty() ? DateTime::Min() : AppExtensions::ToDate(upgradeDate));
}

const StageToRoom* StageToRoomList::FindEndingAt(int stage) const {
  const auto entry = std::ranges::find(list, stage, &StageToRoom::MaxStageCount);
  return entry != list.end() ? &*entry : nullptr;
}

}  // namespace lh
