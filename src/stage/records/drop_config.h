#pragma once

#include "framework/serialization.h"
#include "stage/game_elements.h"

namespace lh {

/// When refills bring one kind of element onto the board.
struct SpecialEditorDropConfig {
  /// Thresholds on another kind, which gate the drops of this one.
  struct RelationConfig {
    int destoryCount = 0;
    int leftCount = 0;
    LH_JSON_FIELDS(destoryCount, leftCount);
  };
  using DictRelation = Serialization<GameElements, RelationConfig>;

  /// This is how a file stores a kind without rules.
  bool IsEmpty() const {
    return initNum == 0 && dropSpace == 0 && minCount == 0 && maxCount == 0 && maxDropCount == 0 && spaceCount == 0 &&
           collectStop == 0 && relation.target.empty();
  }

  int initNum = 0;       ///< Placed as the level starts.
  int dropSpace = 0;     ///< Steps between two drops.
  int minCount = 0;      ///< Below this many, a drop is always allowed.
  int maxCount = 0;      ///< Bounds the spacing rule.
  int maxDropCount = 0;  ///< Caps the total; 0 for no cap.
  int spaceCount = 0;    ///< Refills passed over between two drops.
  int collectStop = 0;   ///< If above 0, drops stop once the board holds enough to finish the target.
  DictRelation relation;
  LH_JSON_FIELDS(initNum, dropSpace, minCount, maxCount, maxDropCount, spaceCount, collectStop, relation);
};

}  // namespace lh
