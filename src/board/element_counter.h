#pragma once

#include <memory>

#include "board/game_area.h"
#include "stage/game_elements.h"

namespace lh {

struct SpecialEditorDropConfig;

/// How many of one element kind are on the board and how many were destroyed, for the drop rules that depend on
/// other kinds. The hit code lowers `currentCount` and raises `totalDestoryCount`; the census recounts the board.
class GameArea::GameCounter {
 public:
  /// Clears the counts; a negative total left over becomes the destroyed count.
  void Reset();

  int totalDestoryCount() const { return m_tc; }
  /// A rise of the total is added to `destoryCount`, which the relation rule consumes.
  void totalDestoryCount(int value);

  /// How many of the kind are on the board now.
  int currentCount = 0;
  /// How many were destroyed since the relation rule last consumed them.
  int destoryCount = 0;

 private:
  int m_tc = 0;
};

/// Decides, birth by birth, whether one element kind drops instead of a plain block, from the kind's drop
/// configuration in the level and what has dropped, stands and was destroyed so far.
///
/// Writing `currentCount` or `destoryCount` also writes the kind's game counter of the board it belongs to.
class GameArea::ElementCounter {
 public:
  explicit ElementCounter(GameArea& gameArea);
  ElementCounter(GameElements element, GameArea& gameArea);

  /// Whether this birth produces the kind.
  bool Gen();
  /// The rule of the steps used: the first drops, then periodic bursts.
  bool StepGen(const SpecialEditorDropConfig& config);
  /// The rule of the related kinds: enough of them destroyed, few enough left.
  bool RelationshipGen(const SpecialEditorDropConfig& config);
  void Reset();
  /// A counter for another board with the same counts.
  std::unique_ptr<ElementCounter> GetCopy(GameArea& gameArea) const;

  int currentCount() const { return m_c; }
  void currentCount(int value);
  int destoryCount() const { return m_d; }
  void destoryCount(int value);

  GameArea* m_gameArea;
  GameElements element = GameElements::None;
  /// Produced by births and the initial fill, less those that a match turned into a special piece.
  int dropDownCount = 0;
  /// Dropped by the drop rules during the level; capped by `maxDropCount`.
  int dropDownAllCount = 0;
  /// `leftSteps` when the last periodic burst completed; 0 while unset.
  int lastDropStep = 0;
  /// Births dropped so far in the current burst.
  int spaceCount = 0;
  /// The previous birth produced this kind and it is no bomb: the next check fails once.
  bool genLastTime = false;

 private:
  GameCounter& Census() const;
  /// Whether the board already holds what the collect target of this kind still needs.
  bool CollectTargetMet() const;
  void CompleteBurst();

  int m_c = 0;
  int m_d = 0;
};

}  // namespace lh
