#pragma once

#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles that a single cell locates.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// TODO(elements): the rules of these kinds, and the private state that they need.

namespace lh {

/// Is found at `point`.
struct AnchoredObstacle {
  Footprint Cells() const { return {point}; }

  // TODO(elements): what a kind kept by its cell does when a hit on it starts and ends.
  template <class... Details>
  void EatBlockStart(const Details&... /*details*/) {}
  void EatBlockEnd() {}

  Position point;
};

/// Must be hit by each of its colours.
struct Palette : AnchoredObstacle {
  static constexpr size_t kColors = 5;

  void OnAfterDeserialize() { hitColors.resize(std::max(hitColors.size(), kColors)); }

  std::vector<bool> hitColors = std::vector<bool>(kColors);
  LH_JSON_FIELDS(point, hitColors);
};

struct ListPalette : ObstacleList<ListPalette, Palette> {
  RecordList<Palette> palettes;
  const RecordList<Palette>& Items() const { return palettes; }
  LH_JSON_FIELDS(palettes);
};

/// Opens a flower for each colour that hits it.
struct FourFlower : AnchoredObstacle {
  int hp = 4;
  LH_JSON_FIELDS(point, hp);

  OrderedMap<TBlockColor, bool> hitColors;

  // TODO(elements): the flower's own rule for its hit points and the colours that still open it.
  int GetCurrentHP() const { return hp; }
  bool CanHit(TBlockColor /*color*/) const { return true; }
};

struct ListFourFlower : ObstacleList<ListFourFlower, FourFlower> {
  RecordList<FourFlower> fourFlowers;
  const RecordList<FourFlower>& Items() const { return fourFlowers; }
  LH_JSON_FIELDS(fourFlowers);
};

/// A single flower.
struct Flower : AnchoredObstacle {
  int hp = 2;
  LH_JSON_FIELDS(point, hp);
};
using DictFlower = RecordsByCell<Flower>;

/// Makes snow.
struct SnowMaker : AnchoredObstacle {
  LH_JSON_FIELDS(point);

  int hitCount = 0;
};

struct ListSnowMaker : ObstacleList<ListSnowMaker, SnowMaker> {
  RecordList<SnowMaker> snowMakers;
  const RecordList<SnowMaker>& Items() const { return snowMakers; }
  LH_JSON_FIELDS(snowMakers);
};

/// A safe, which may be empty.
struct SafeBox : AnchoredObstacle {
  bool haveGold = true;
  int hp = 2;
  LH_JSON_FIELDS(point, haveGold, hp);
};
using DictSafeBox = RecordsByCell<SafeBox>;

/// Hits charge it; when charged, it turns up to three plain pieces into blue ones at the next end of a step. It
/// closes for good once the board holds enough blue pieces for the target.
struct BlueBasket : AnchoredObstacle {
  static constexpr int GenBlockCount = 3;
  static constexpr int kFullHp = 3;

  BlueBasket() = default;
  /// A board's copy starts open and uncharged, whatever the level says.
  BlueBasket(const BlueBasket& other) : AnchoredObstacle(other), hp(other.hp) {}
  BlueBasket(BlueBasket&&) noexcept = default;
  BlueBasket& operator=(const BlueBasket&) = default;
  BlueBasket& operator=(BlueBasket&&) noexcept = default;

  int hp = kFullHp;
  bool IsClose = false;
  bool IsNeedGen = false;
  LH_JSON_FIELDS(point, hp, IsClose, IsNeedGen);

  /// The cells chosen by the last generation.
  std::vector<Position> genPos;

  template <class Item>
  void EatBlockStart(const Item& /*item*/) {
    Hit();
  }
  void EatBlockEnd() {}
  void Hit();
  /// The turn at the end of a step.
  void GenBlock();
  void GenBlockStart();
  void GenBlockEnd(Position cell);
  void CheckClose();
  void Close();
};
using DictBlueBasket = RecordsByCell<BlueBasket>;

/// The crucible does for pumpkins what the blue basket does for blue pieces.
struct Crucible {
  static constexpr int GenBlockCount = 3;
  static constexpr int kFullHp = 3;

  Crucible() = default;
  /// A board's copy starts open and uncharged, whatever the level says.
  Crucible(const Crucible& other) : position(other.position), hp(other.hp) {}
  Crucible(Crucible&&) noexcept = default;
  Crucible& operator=(const Crucible&) = default;
  Crucible& operator=(Crucible&&) noexcept = default;

  Position position;
  int hp = kFullHp;
  bool IsClose = false;
  bool IsNeedGen = false;
  LH_JSON_FIELDS(position, hp, IsClose, IsNeedGen);

  /// The cells chosen by the last generation.
  std::vector<Position> genPos;

  void EatBlockStart();
  void EatBlockEnd() {}
  /// Writes the hit points into the cell's layer and redraws it.
  void UpdateBlockInfo(int newHp);
  /// The turn at the end of a step.
  void GenBlock();
  void GenBlockStart();
  void GenBlockEnd(Position cell);
  void CheckClose();
  void Close();
};
using DicCrucible = RecordsByCell<Crucible>;

}  // namespace lh
