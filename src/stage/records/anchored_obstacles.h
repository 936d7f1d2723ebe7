#pragma once

#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles that a single cell locates.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// TODO(elements): the rules of these kinds, and the private state that they need.

namespace lh {

class GameArea;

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

/// Never breaks; every third hit throws snow onto plain pieces of the board (snow_maker.cpp).
struct SnowMaker : AnchoredObstacle {
  static constexpr int kHitsPerSnowfall = 3;
  static constexpr int kFlakes = 4;

  LH_JSON_FIELDS(point);

  void InitBlock(GameArea& area) const;
  /// Level editing: false over a missing cell or another snow maker.
  bool SetData(const GameArea& area, int x, int y);
  void EatBlockStart(GameArea& area);
  /// The count starts again after a snowfall.
  void EatBlockEnd(GameArea& area);
  void DestroyBlock(GameArea& area) const;

  int hitCount = 0;

 private:
  void GenerateSnow(GameArea& area) const;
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

/// Puts pieces onto the stage's `BlueBasketsLine`.
struct BlueBasket : AnchoredObstacle {
  static constexpr int GenBlockCount = 3;

  int hp = 3;
  bool IsClose = false;
  bool IsNeedGen = false;
  LH_JSON_FIELDS(point, hp, IsClose, IsNeedGen);

  // TODO(elements): an open basket puts its pieces onto its line.
  void GenBlock() {}
};
using DictBlueBasket = RecordsByCell<BlueBasket>;

/// Puts pieces onto the stage's `CrucibleLine`.
struct Crucible {
  static constexpr int GenBlockCount = 3;

  // TODO(elements): what a crucible does when a hit on it starts and ends.
  void EatBlockStart() {}
  void EatBlockEnd() {}

  Position position;
  int hp = 3;
  bool IsClose = false;
  bool IsNeedGen = false;
  LH_JSON_FIELDS(position, hp, IsClose, IsNeedGen);

  // TODO(elements): an open crucible puts its pieces onto its line.
  void GenBlock() {}
};
using DicCrucible = RecordsByCell<Crucible>;

}  // namespace lh
