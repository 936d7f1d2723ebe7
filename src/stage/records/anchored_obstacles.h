#pragma once

#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles that a single cell locates.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// Their rules are in elements/kinds/, one file a kind.

namespace lh {

class GameArea;

/// Is found at `point`.
struct AnchoredObstacle {
  Footprint Cells() const { return {point}; }

  // A kind whose hits need nothing of its own; the others declare their own.
  template <class... Details>
  void EatBlockStart(const Details&... /*details*/) {}
  void EatBlockEnd() {}

  Position point;
};

/// Must be hit by each of its colours: a well for each of the first five (elements/kinds/palette.cpp).
struct Palette : AnchoredObstacle {
  static constexpr size_t kColors = 5;

  /// A file may hold more or fewer wells than the palette has.
  void OnAfterDeserialize() { hitColors.resize(kColors); }

  std::vector<bool> hitColors = std::vector<bool>(kColors);
  LH_JSON_FIELDS(point, hitColors);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when the cell is off the board or holds a palette already.
  bool SetData(const GameArea& area, int x, int y);
  bool CollectAllColor() const;
  /// The wells still empty.
  int GetCurrentHP() const;
  void EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor);
  /// A palette filled all round is collected, or vanishes, and leaves.
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return CollectAllColor(); }
  void DestoryBlock(GameArea& area) const;

 private:
  /// The colour of an empty well, drawn from the level's stream.
  TBlockColor GetRandomColor(GameArea& area) const;
  void PlayEatEffect(const GameArea& area) const;
};

struct ListPalette : ObstacleList<ListPalette, Palette> {
  RecordList<Palette> palettes;
  const RecordList<Palette>& Items() const { return palettes; }
  LH_JSON_FIELDS(palettes);
};

/// Gives up a petal to each hit of one of its four colours, drawn as a play starts (elements/kinds/four_flower.cpp).
struct FourFlower : AnchoredObstacle {
  static constexpr int kPetals = 4;
  static constexpr OnSameAnchor kOnSameAnchor = OnSameAnchor::Replace;

  int hp = kPetals;
  LH_JSON_FIELDS(point, hp);

  /// The petals in the order drawn; true once collected.
  OrderedMap<TBlockColor, bool> hitColors;

  /// Writes the flower into its cell and draws its colours.
  void InitBlock(GameArea& area);
  /// Level editing: false when the cell is off the board, holds such a flower already, or the stage lacks colours.
  bool SetData(GameArea& area, int x, int y, int petalsLeft);
  /// Whether a petal of that colour is still to collect.
  bool CanHit(TBlockColor color) const;
  bool CollectAllColor() const { return GetCurrentHP() == 0; }
  /// The petals still to collect.
  int GetCurrentHP() const;
  void EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor, bool clearGrid);
  /// A flower with every petal collected leaves.
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return CollectAllColor(); }
  void DestroyBlock(GameArea& area) const;
  /// A missing petal drawn from the stream of the board given; `None` when none is missing.
  TBlockColor HitRandomColor(GameArea& area) const;

 private:
  /// A petal of each of four colours, the first `4 - petalsLeft` of them collected already.
  static OrderedMap<TBlockColor, bool> RandomColorOnInit(GameArea& area, int petalsLeft);
};

struct ListFourFlower : ObstacleList<ListFourFlower, FourFlower> {
  RecordList<FourFlower> fourFlowers;
  const RecordList<FourFlower>& Items() const { return fourFlowers; }
  LH_JSON_FIELDS(fourFlowers);
};

/// A single flower over a piece, which it holds in place. Left at one hit point, it grows back after a step in
/// which it was not hit (elements/kinds/flower.cpp).
struct Flower : AnchoredObstacle {
  static constexpr int kFullHp = 2;

  int hp = kFullHp;
  LH_JSON_FIELDS(point, hp);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when the cell is off the board or holds such a flower already.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  void EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor);
  /// A fallen flower lets its piece move again.
  void EatBlockEnd(GameArea& area) const;
  void DestroyBlock(GameArea& area) const;
};
using DictFlower = RecordsByCell<Flower>;

/// Never breaks; every third hit throws snow onto plain pieces of the board (snow_maker.cpp).
struct SnowMaker : AnchoredObstacle {
  static constexpr OnSameAnchor kOnSameAnchor = OnSameAnchor::Refuse;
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

/// A safe, which may be empty. Closed, it gives way only to strong hits (elements/kinds/safe_box.cpp).
struct SafeBox : AnchoredObstacle {
  bool haveGold = true;
  int hp = 2;
  LH_JSON_FIELDS(point, haveGold, hp);

  template <class PendingHit>
  void EatBlockStart(GameArea& area, const PendingHit& hit) {
    TakeHit(area, hit.m_hitType, hit.clearGrid);
  }
  /// An open safe leaves the board.
  void EatBlockEnd(GameArea& area) const;
  /// Empties the cell and forgets the safe.
  void DestroyBlock(GameArea& area) const;

 private:
  void TakeHit(GameArea& area, HitType hitType, bool clearGrid);
  void Open(GameArea& area) const;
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
