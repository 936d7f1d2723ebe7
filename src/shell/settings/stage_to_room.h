#pragma once

#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_record.h"

namespace lh {

/// A content cap: how far the levels and the home go.
struct StageToRoom {
  int MaxStageCount = 0;
  int MaxChapterID = 0;
  int MaxRoomOrder = 0;  ///< The last room within the last chapter.

  LH_JSON_FIELDS(MaxStageCount, MaxChapterID, MaxRoomOrder);
};

/// The release schedule, by which content opens without an update of the game. Counting from the first Friday on or
/// after `upgradeDate`, one more entry of `list` is released every two weeks. Until the first one, the settings'
/// `DefaultStageToRoom` is the cap.
struct StageToRoomList {
  /// Of the latest release that is due, which may be past the end of the list; -1 before the first.
  int GetCurrentUseIndex() const;
  /// The cap that the date puts in force.
  StageToRoom GetMaxStageNumToRoom() const;
  /// The first entry that ends at exactly this level, or else the base cap.
  StageToRoom Get(int stage) const;
  /// Whether the level is within its first month, in which it gives fewer moves.
  bool IsHighDifficulty(int stage) const;

  /// The cap for this run, for `GlobalVars::InitStageToRoomConfig`: the date's, unless the player has had a later one.
  /// It remembers the highest level released so far.
  StageToRoom ChooseCap() const;

  std::string upgradeDate;
  std::vector<StageToRoom> list;

  LH_JSON_FIELDS(upgradeDate, list);

 private:
  DateTime FirstFriday() const;
  const StageToRoom* FindEndingAt(int stage) const;
};

}  // namespace lh
