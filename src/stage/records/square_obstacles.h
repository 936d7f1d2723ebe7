#pragma once

#include <array>
#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles of two by two cells.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// TODO(elements): the rules of these kinds, and the private state that they need.

namespace lh {

class GameArea;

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

/// Breaks into smaller chocolates.
struct ChocolateBig : SquareObstacle {
  int hp = 4;
  LH_JSON_FIELDS(point, hp);
};

struct ListChocolateBig : ObstacleList<ListChocolateBig, ChocolateBig> {
  RecordList<ChocolateBig> chocolateBig;
  const RecordList<ChocolateBig>& Items() const { return chocolateBig; }
  LH_JSON_FIELDS(chocolateBig);
};

/// Throws fruit onto the board.
struct FruitBox : SquareObstacle {
  int hp = 5;
  LH_JSON_FIELDS(point, hp);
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

/// A cupboard of cups.
struct CupsBox : SquareObstacle {
  int hp = 14;
  LH_JSON_FIELDS(point, hp);

  /// The cells hit since its last turn.
  std::vector<Position> hitPos;
};

struct ListCupsBox : ObstacleList<ListCupsBox, CupsBox> {
  RecordList<CupsBox> cupsBoxs;
  const RecordList<CupsBox>& Items() const { return cupsBoxs; }
  LH_JSON_FIELDS(cupsBoxs);
};

/// A fridge, which may have a cover of ice.
struct Fridge : SquareObstacle {
  int hp = 3;
  int iceHp = 0;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, iceHp, cover);
};

struct ListFridge : ObstacleList<ListFridge, Fridge> {
  RecordList<Fridge> fridges;
  const RecordList<Fridge>& Items() const { return fridges; }
  LH_JSON_FIELDS(fridges);
};

/// A holder of scrolls, which may be covered.
struct ScrollPainting : SquareObstacle {
  static constexpr int MaxCount = 6;

  int hp = 6;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, cover);
};

struct ListScrollPainting : ObstacleList<ListScrollPainting, ScrollPainting> {
  RecordList<ScrollPainting> scrollPaintings;
  const RecordList<ScrollPainting>& Items() const { return scrollPaintings; }
  LH_JSON_FIELDS(scrollPaintings);
};

/// Must be hit on each of its four sides.
struct Frame : SquareObstacle {
  bool hitUp = false;
  bool hitDown = false;
  bool hitLeft = false;
  bool hitRight = false;
  LH_JSON_FIELDS(point, hitUp, hitDown, hitLeft, hitRight);

  // TODO(elements): the frame's own rule for its hit points and its broken sides.
  /// The sides still whole.
  int GetCurrentHP() const { return !hitUp + !hitDown + !hitLeft + !hitRight; }
  /// Whether the side that a hit from `dir` meets is broken already.
  bool HadHitDir(TDirection dir) const {
    switch (dir) {
      case TDirection::EDir_Up:
        return hitUp;
      case TDirection::EDir_Down:
        return hitDown;
      case TDirection::EDir_Left:
        return hitLeft;
      case TDirection::EDir_Right:
        return hitRight;
      default:
        return false;
    }
  }
};

struct ListFrame : ObstacleList<ListFrame, Frame> {
  RecordList<Frame> frames;
  const RecordList<Frame>& Items() const { return frames; }
  LH_JSON_FIELDS(frames);
};

/// Has four slots, each of a colour.
struct ColorMachine : SquareObstacle {
  static constexpr int kSlots = 4;

  int hp = 4;
  /// A slot that is `None` draws its colour as the level starts.
  std::array<TBlockColor, kSlots> dataColors{};
  LH_JSON_FIELDS(point, hp, dataColors);

  std::array<bool, kSlots> hits{};
  std::array<TBlockColor, kSlots> runColors{};

  // TODO(elements): less the slots that have been hit.
  int GetCurrentHP() const { return hp; }
  // TODO(elements): only a colour of an unhit slot may hit the machine.
  bool CanHit(TBlockColor /*color*/) const { return true; }
};

struct ListColorMachine : ObstacleList<ListColorMachine, ColorMachine> {
  RecordList<ColorMachine> colorMachines;
  const RecordList<ColorMachine>& Items() const { return colorMachines; }
  LH_JSON_FIELDS(colorMachines);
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

/// Is charged by the colours matched beside it.
struct ExplodeBox : SquareObstacle {
  LH_JSON_FIELDS(point);

  std::array<TBlockColor, 8> color{};
  std::vector<int> usingIndex;
  std::vector<TBlockColor> usingColor;

  // TODO(elements): the box's own count of the colours it still lacks.
  int GetCurrentHp() const { return static_cast<int>(color.size() - usingColor.size()); }
};

struct ListExplodeBox : ObstacleList<ListExplodeBox, ExplodeBox> {
  RecordList<ExplodeBox> explodeBoxs;
  const RecordList<ExplodeBox>& Items() const { return explodeBoxs; }
  LH_JSON_FIELDS(explodeBoxs);
};

}  // namespace lh
