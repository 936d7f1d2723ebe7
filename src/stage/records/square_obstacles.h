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

struct ListMachine {
  RecordList<Machine> machines;
  LH_JSON_FIELDS(machines);
};

/// A sturdier machine.
struct HardMachine : SquareObstacle {
  int hp = 5;
  LH_JSON_FIELDS(point, hp);
};

struct ListHardMachine {
  RecordList<HardMachine> hardMachines;
  LH_JSON_FIELDS(hardMachines);
};

/// Breaks into smaller chocolates.
struct ChocolateBig : SquareObstacle {
  int hp = 4;
  LH_JSON_FIELDS(point, hp);
};

struct ListChocolateBig {
  RecordList<ChocolateBig> chocolateBig;
  LH_JSON_FIELDS(chocolateBig);
};

/// Throws fruit onto the board.
struct FruitBox : SquareObstacle {
  int hp = 5;
  LH_JSON_FIELDS(point, hp);
};

struct ListFruitBox {
  RecordList<FruitBox> fruitBoxs;
  LH_JSON_FIELDS(fruitBoxs);
};

/// A box of juice bottles.
struct JuiceBox : SquareObstacle {
  int hp = 6;
  LH_JSON_FIELDS(point, hp);

  /// The cells hit since its last turn.
  std::vector<Position> hitPos;
};

struct ListJuiceBox {
  RecordList<JuiceBox> juiceBoxs;
  LH_JSON_FIELDS(juiceBoxs);
};

/// A cupboard of cups.
struct CupsBox : SquareObstacle {
  int hp = 14;
  LH_JSON_FIELDS(point, hp);

  /// The cells hit since its last turn.
  std::vector<Position> hitPos;
};

struct ListCupsBox {
  RecordList<CupsBox> cupsBoxs;
  LH_JSON_FIELDS(cupsBoxs);
};

/// A fridge, which may have a cover of ice.
struct Fridge : SquareObstacle {
  int hp = 3;
  int iceHp = 0;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, iceHp, cover);
};

struct ListFridge {
  RecordList<Fridge> fridges;
  LH_JSON_FIELDS(fridges);
};

/// A holder of scrolls, which may be covered.
struct ScrollPainting : SquareObstacle {
  static constexpr int MaxCount = 6;

  int hp = 6;
  bool cover = false;
  LH_JSON_FIELDS(point, hp, cover);
};

struct ListScrollPainting {
  RecordList<ScrollPainting> scrollPaintings;
  LH_JSON_FIELDS(scrollPaintings);
};

/// Must be hit on each of its four sides.
struct Frame : SquareObstacle {
  bool hitUp = false;
  bool hitDown = false;
  bool hitLeft = false;
  bool hitRight = false;
  LH_JSON_FIELDS(point, hitUp, hitDown, hitLeft, hitRight);
};

struct ListFrame {
  RecordList<Frame> frames;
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
};

struct ListColorMachine {
  RecordList<ColorMachine> colorMachines;
  LH_JSON_FIELDS(colorMachines);
};

/// Spreads ice.
struct IceBox : SquareObstacle {
  int hp = 4;
  bool genOneHpIce = false;
  LH_JSON_FIELDS(point, hp, genOneHpIce);
};

struct ListIceBox {
  RecordList<IceBox> IceBoxs;
  LH_JSON_FIELDS(IceBoxs);
};

/// Is charged by the colours matched beside it.
struct ExplodeBox : SquareObstacle {
  LH_JSON_FIELDS(point);

  std::array<TBlockColor, 8> color{};
  std::vector<int> usingIndex;
  std::vector<TBlockColor> usingColor;
};

struct ListExplodeBox {
  RecordList<ExplodeBox> explodeBoxs;
  LH_JSON_FIELDS(explodeBoxs);
};

}  // namespace lh
