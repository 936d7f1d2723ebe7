#pragma once

#include <array>
#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles of two by two cells.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// Their rules are in elements/kinds/, one file a kind.

namespace lh {

class GameArea;
class StageData;

/// Covers `point` and the cells to its right and below.
struct SquareObstacle {
  Footprint Cells() const { return BlockOfCells(point, 2, 2); }

  Position point;
};

/// Makes foam: its last hit counts it and the foam of its cells, and it floods the square round it (foam_machine.cpp).
struct Machine : SquareObstacle {
  static constexpr bool kLeavesBeforeItsEnd = true;

  int hp = 4;
  LH_JSON_FIELDS(point, hp);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the machine is off the board or in another machine.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  void EatBlockStart(GameArea& area);
  /// The broken machine floods the square round it.
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

 private:
  void GenerateFoam(GameArea& area) const;
};

struct ListMachine : ObstacleList<ListMachine, Machine> {
  RecordList<Machine> machines;
  const RecordList<Machine>& Items() const { return machines; }
  LH_JSON_FIELDS(machines);
};

/// A machine that only strong hits crack; collected with its last (hard_machine.cpp).
struct HardMachine : SquareObstacle {
  int hp = 5;
  LH_JSON_FIELDS(point, hp);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the machine is off the board or in another hard machine.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  void EatBlockStart(GameArea& area, HitType hitType);
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;
};

struct ListHardMachine : ObstacleList<ListHardMachine, HardMachine> {
  RecordList<HardMachine> hardMachines;
  const RecordList<HardMachine>& Items() const { return hardMachines; }
  LH_JSON_FIELDS(hardMachines);
};

/// Breaks, at its last hit, into two medium chocolates that land on the board.
struct ChocolateBig : SquareObstacle {
  int hp = 4;
  LH_JSON_FIELDS(point, hp);

  /// Where the two pieces of the break go.
  std::array<Position, 2> genPos{};

  /// For the level editor: places it at (x, y) on the stage unless a cell is missing or taken by another.
  bool SetData(const StageData& stage, int x, int y, int hp);
  void InitBlock();
  void EatBlockStart();
  void GenMediumStart();
  void GenMediumEnd();
  void DestroyBlock();
};

struct ListChocolateBig : ObstacleList<ListChocolateBig, ChocolateBig> {
  RecordList<ChocolateBig> chocolateBig;
  const RecordList<ChocolateBig>& Items() const { return chocolateBig; }
  LH_JSON_FIELDS(chocolateBig);

  /// A broken chocolate leaves the list, and its pieces land.
  void EatBlockEnd(int x, int y);
};

/// Throws fruit onto the board with its last hit (elements/kinds/fruit_box.cpp).
struct FruitBox : SquareObstacle {
  static constexpr int GenFruitCount = 3;

  int hp = 5;
  LH_JSON_FIELDS(point, hp);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the box is off the board or in another box.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  template <class PendingHit>
  void EatBlockStart(GameArea& area, const PendingHit& hit) {
    TakeHit(area, hit.m_animDuration);
  }
  /// The emptied box leaves, and its fruits land.
  void EatBlockEnd(GameArea& area);
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

 private:
  void TakeHit(GameArea& area, float eatSeconds);
  /// Chooses the cells of the fruits: the level's fruit-box targets first, then plain pieces from the top row down.
  void FindRandomPos(GameArea& area);
  void FindPosByConfig(GameArea& area);
  void GenFruitStart(GameArea& area, float delay);
  void GenFruitEnd(GameArea& area);

 public:
  /// The cells whose pieces became fruit, until the fruit land.
  std::vector<Position> genPos;
};

struct ListFruitBox : ObstacleList<ListFruitBox, FruitBox> {
  RecordList<FruitBox> fruitBoxs;
  const RecordList<FruitBox>& Items() const { return fruitBoxs; }
  LH_JSON_FIELDS(fruitBoxs);
};

/// A box of juice bottles: every hit takes one, each of its cells apart (juice_box.cpp).
struct JuiceBox : SquareObstacle {
  static constexpr bool kLeavesBeforeItsEnd = true;
  static constexpr int kBottles = 6;

  int hp = kBottles;
  LH_JSON_FIELDS(point, hp);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the box is off the board or in another box.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  void EatBlockStart(GameArea& area);
  /// The empty box bursts; one still standing may be hit on every cell again.
  void EatBlockEnd(GameArea& area);
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

  /// The cells hit since a hit on the box last ended.
  std::vector<Position> hitPos;
};

struct ListJuiceBox : ObstacleList<ListJuiceBox, JuiceBox> {
  RecordList<JuiceBox> juiceBoxs;
  const RecordList<JuiceBox>& Items() const { return juiceBoxs; }
  LH_JSON_FIELDS(juiceBoxs);
};

/// A cupboard of cups: every hit on one of its cells takes a cup, and it breaks with the last.
struct CupsBox : SquareObstacle {
  static constexpr int kCups = 14;

  int hp = kCups;
  LH_JSON_FIELDS(point, hp);

  /// The cells whose hits have started since the box's last hit ended.
  std::vector<Position> hitPos;

  /// For the level editor: places it at (x, y) on the stage unless a cell is missing or taken by another.
  bool SetData(const StageData& stage, int x, int y, int hp);
  void InitBlock();
  void EatBlockStart();
  /// Shows the cup of that index, from 0, leaving the box.
  void PlayCollectEffect(int cup);
  void EatBlockEnd();
  void PlayEatEffect();
  void DestroyBlock();
};

struct ListCupsBox : ObstacleList<ListCupsBox, CupsBox> {
  RecordList<CupsBox> cupsBoxs;
  const RecordList<CupsBox>& Items() const { return cupsBoxs; }
  LH_JSON_FIELDS(cupsBoxs);

  /// A box without cups breaks and leaves the list; any other may be hit on every cell again.
  void EatBlockEnd(int x, int y);
};

/// A fridge, which may have a cover of ice; each hit cages plain pieces of the board (elements/kinds/fridge.cpp).
struct Fridge : SquareObstacle {
  static constexpr int GenBlockCount = 3;

  int hp = 3;
  int iceHp = 0;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, iceHp, cover);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the fridge is off the board or in another fridge.
  bool SetData(const GameArea& area, int x, int y, int hitPoints, int cageHp, bool hasCover);
  template <class PendingHit>
  void EatBlockStart(GameArea& area, const PendingHit& hit) {
    TakeHit(area, hit.m_hitType, hit.clearGrid);
  }
  /// The cages of the hit land; a fridge used up leaves.
  void EatBlockEnd(GameArea& area);
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

  /// Cages sent in this play: the next one leaves from that ice of the view.
  int GenCount = 0;

 private:
  void TakeHit(GameArea& area, HitType hitType, bool clearGrid);
  void FindRandomPos(GameArea& area);
  void GenBlockStart(GameArea& area);
  void GenBlockEnd(GameArea& area);

 public:
  /// The cells caged by the current hit, until the cages land.
  std::vector<Position> genPos;
};

struct ListFridge : ObstacleList<ListFridge, Fridge> {
  RecordList<Fridge> fridges;
  const RecordList<Fridge>& Items() const { return fridges; }
  LH_JSON_FIELDS(fridges);
};

/// A holder of scrolls, which may be covered.
/// Gives up a piece of its picture to each hit once it is open (elements/kinds/scroll_painting.cpp).
struct ScrollPainting : SquareObstacle {
  static constexpr int MaxCount = 6;

  int hp = 6;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, cover);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the painting is off the board or in another painting.
  bool SetData(const GameArea& area, int x, int y, int pieces, bool covered);
  template <class PendingHit>
  void EatBlockStart(GameArea& area, const PendingHit& hit) {
    TakeHit(area, hit.m_hitType, hit.clearGrid);
  }
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

 private:
  void TakeHit(GameArea& area, HitType hitType, bool clearGrid);
  void Open(GameArea& area);
  void GivePiece(GameArea& area);
};

struct ListScrollPainting : ObstacleList<ListScrollPainting, ScrollPainting> {
  RecordList<ScrollPainting> scrollPaintings;
  const RecordList<ScrollPainting>& Items() const { return scrollPaintings; }
  LH_JSON_FIELDS(scrollPaintings);
};

/// Must be hit on each of its four sides (elements/kinds/frame.cpp).
struct Frame : SquareObstacle {
  bool hitUp = false;
  bool hitDown = false;
  bool hitLeft = false;
  bool hitRight = false;
  LH_JSON_FIELDS(point, hitUp, hitDown, hitLeft, hitRight);

  void InitBlock(GameArea& area) const;
  /// Level editing: false when the frame is broken all round, or a cell of it is off the board or in another frame.
  bool SetData(const GameArea& area, int x, int y, bool up, bool down, bool left, bool right);
  /// The side, told as a direction, that a hit travelling in `hitFromDir` lands on.
  static TDirection GetDir(TDirection hitFromDir);
  /// Whether the side that a hit travelling in `hitFromDir` lands on is broken already.
  bool HadHitDir(TDirection hitFromDir) const;
  bool AllDirHited() const { return hitUp && hitDown && hitLeft && hitRight; }
  /// The sides still whole.
  int GetCurrentHP() const { return !hitUp + !hitDown + !hitLeft + !hitRight; }
  void EatBlockStart(GameArea& area, TDirection hitFromDir, HitType hitType);
  /// A frame broken all round is collected, or vanishes, and leaves.
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return AllDirHited(); }
  /// Breaks every side at once and ends the frame.
  void AllEatBlock(GameArea& area);
  void DestroyBlock(GameArea& area) const;
  /// A whole side drawn from the stream of the board given, top, bottom, left, right.
  TDirection GetRandomDir(GameArea& area) const;

 private:
  bool& SideFlag(TDirection side);
  bool SideFlag(TDirection side) const;
};

struct ListFrame : ObstacleList<ListFrame, Frame> {
  RecordList<Frame> frames;
  const RecordList<Frame>& Items() const { return frames; }
  LH_JSON_FIELDS(frames);
};

/// Has four slots, each of a colour; a hit of a slot's colour switches it off, and the machine goes with its last.
struct ColorMachine : SquareObstacle {
  static constexpr int kSlots = 4;
  static constexpr bool kEditedAtAnchor = true;

  int hp = 4;
  /// A slot that is `None` draws its colour as the level starts.
  std::array<TBlockColor, kSlots> dataColors{};
  LH_JSON_FIELDS(point, hp, dataColors);

  std::array<bool, kSlots> hits{};
  std::array<TBlockColor, kSlots> runColors{};

  /// The slots not yet switched off.
  int GetCurrentHP() const;
  /// Some slot still on wants the colour.
  bool CanHit(TBlockColor color) const;
  bool CollectAllColor() const { return GetCurrentHP() == 0; }

  /// For the level editor: places it at (x, y) with those colours unless a cell is missing or taken by another.
  bool SetData(const StageData& stage, int x, int y, int hp, const std::array<TBlockColor, kSlots>& colors);
  void InitBlock();
  /// The colour of a slot still on, drawn from the level's stream.
  TBlockColor HitRandomColor();
  void EatBlockStart(HitType hit, TBlockColor color);
  void PlayExplodeEffect(int slot);
  void DestroyBlock();
};

struct ListColorMachine : ObstacleList<ListColorMachine, ColorMachine> {
  RecordList<ColorMachine> colorMachines;
  const RecordList<ColorMachine>& Items() const { return colorMachines; }
  LH_JSON_FIELDS(colorMachines);

  /// Only the machine anchored at the cell answers.
  void EatBlockStart(int x, int y, HitType hit, TBlockColor color);
  /// A machine with every slot off leaves the board.
  void EatBlockEnd(int x, int y);
};

/// Lays ice over the square round it when it breaks (ice_box.cpp).
struct IceBox : SquareObstacle {
  static constexpr bool kLeavesBeforeItsEnd = true;

  int hp = 4;
  bool genOneHpIce = false;
  LH_JSON_FIELDS(point, hp, genOneHpIce);

  /// The four by four cells that its ice will cover.
  Footprint IceCells() const { return BlockOfCells(Position(point.x - 1, point.y - 1), 4, 4); }
  bool InIceRange(int x, int y) const;

  void InitBlock(GameArea& area) const;
  /// Level editing: false when a cell of the box is off the board or in another box.
  bool SetData(const GameArea& area, int x, int y, int hitPoints, bool oneHpIce);
  void EatBlockStart(GameArea& area);
  /// The broken box lays its ice.
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

 private:
  void GenerateIce(GameArea& area) const;
};

struct ListIceBox : ObstacleList<ListIceBox, IceBox> {
  RecordList<IceBox> IceBoxs;
  const RecordList<IceBox>& Items() const { return IceBoxs; }
  LH_JSON_FIELDS(IceBoxs);

  /// Whether a box will lay ice on the cell.
  bool InIceRange(int x, int y) const;
  /// Whether one box's ice will cover every cell given; false without boxes.
  bool CanCoverRange(const std::vector<Position>& cells) const;
};

/// Has eight colour slots that hits take one by one; with the last it explodes as a wide bomb.
struct ExplodeBox : SquareObstacle {
  static constexpr int kSlots = 8;

  LH_JSON_FIELDS(point);

  /// `None` marks a slot already taken.
  std::array<TBlockColor, kSlots> color{};
  /// The slots chosen by hits that have started and not yet ended, in start order.
  std::vector<int> usingIndex;
  /// The colours of the side matches taken since the box's last hit ended.
  std::vector<TBlockColor> usingColor;

  /// The slots not yet taken.
  int GetCurrentHp() const;
  bool CollectAllColor() const { return GetCurrentHp() == 0; }

  /// For the level editor: places it at (x, y) unless a cell is missing or taken by another; every box has all
  /// its slots, whatever `hp` says.
  bool SetData(const StageData& stage, int x, int y, int hp);
  void InitBlock();
  void InitColor();
  TBlockColor GetRandomColor();
  void EatBlockStart(HitType hit, TBlockColor hitColor);
  void PlayEatAnim(int slotNumber);
  void EatBlockEnd();
  void Explode();
  void DestroyBlock();
};

struct ListExplodeBox : ObstacleList<ListExplodeBox, ExplodeBox> {
  RecordList<ExplodeBox> explodeBoxs;
  const RecordList<ExplodeBox>& Items() const { return explodeBoxs; }
  LH_JSON_FIELDS(explodeBoxs);

  /// A box whose last slot is gone leaves the list at once, even when its explosion waits.
  void EatBlockEnd(int x, int y);
};

}  // namespace lh
