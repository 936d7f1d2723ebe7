#pragma once

#include "platform/core/json_record.h"
#include "stage/board_enums.h"

namespace lh {

/// Something to collect, and how far that has come. The `temp_` counts run ahead while effects are still playing.
struct CollectItem {
  CollectItem() = default;
  /// The copy's provisional counts start from the real ones.
  CollectItem(const CollectItem& other)
      : targetNum(other.targetNum),
        color(other.color),
        target(other.target),
        currentNum(other.currentNum),
        temp_currentNum(other.currentNum),
        temp_targetNum(other.targetNum) {}
  CollectItem(CollectItem&&) = default;
  CollectItem& operator=(const CollectItem& other) { return *this = CollectItem(other); }
  CollectItem& operator=(CollectItem&&) = default;

  bool IsFinished() const { return Reaches(currentNum, targetNum); }
  /// Whether a unit of that element and colour counts here, finished or not. Pieces and cages count in the target's
  /// colour, or in any when it has none; stones count as two sorts, plain and coloured; the rest have no colour.
  bool Counts(GameElements element, TBlockColor color) const;
  bool IsTempFinished() const { return Reaches(temp_currentNum, temp_targetNum); }

  int targetNum = 0;
  TBlockColor color = TBlockColor::None;
  /// `None` in an empty slot.
  GameElements target = GameElements::None;
  LH_JSON_FIELDS(targetNum, color, target);

  int currentNum = 0;
  int temp_currentNum = 0;
  int temp_targetNum = 0;

 private:
  bool Reaches(int count, int goal) const { return target != GameElements::None && goal > 0 && count >= goal; }
};

}  // namespace lh
