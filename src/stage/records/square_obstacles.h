#pragma once

#include <array>
#include <vector>

#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles of two by two cells.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// TODO(elements): the rules of these kinds, and the private state that they need.

namespace lh {

/// Covers `point` and the cells to its right and below.
struct SquareObstacle {
  Footprint Cells() const { return BlockOfCells(point, 2, 2); }

  Position point;
};

/// Makes foam.
struct Machine : SquareObstacle {
  int hp = 4;
  LH_JSON_FIELDS(point, hp);
};

struct ListMachine : ObstacleList<ListMachine, Machine> {
  RecordList<Machine> machines;
  const RecordList<Machine>& Items() const { return machines; }
  LH_JSON_FIELDS(machines);
};

/// A sturdier machine.
struct HardMachine : SquareObstacle {
  int hp = 5;
  LH_JSON_FIELDS(point, hp);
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

/// A box of juice bottles.
struct JuiceBox : SquareObstacle {
  int hp = 6;
  LH_JSON_FIELDS(point, hp);

  /// The cells hit since its last turn.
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

/// Spreads ice.
struct IceBox : SquareObstacle {
  int hp = 4;
  bool genOneHpIce = false;
  LH_JSON_FIELDS(point, hp, genOneHpIce);
};

struct ListIceBox : ObstacleList<ListIceBox, IceBox> {
  RecordList<IceBox> IceBoxs;
  const RecordList<IceBox>& Items() const { return IceBoxs; }
  LH_JSON_FIELDS(IceBoxs);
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
