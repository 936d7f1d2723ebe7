#pragma once

#include "stage/board_enums.h"
#include "stage/position.h"
#include "stage/records/containers.h"

// What a stage notes about single cells beside their layers: links, ropes, the contents of boxes, and targets.

namespace lh {

/// One end of a portal. The other end's field is `UnAvailablePos`.
struct Portal {
  Position from = Position::UnAvailablePos;  ///< At an exit: the entrance whose pieces come through.
  Position to = Position::UnAvailablePos;    ///< At an entrance: the exit.
  int flag = 0;                              ///< Drawn unless 0.
  LH_JSON_FIELDS(from, to, flag);
};
using DictPortal = Serialization<int, Portal>;

/// One cell of a robot's road.
struct Floor {
  Position next = Position::UnAvailablePos;
  Position last = Position::UnAvailablePos;  ///< The cell before.
  LH_JSON_FIELDS(next, last);
};
using DictFloor = Serialization<int, Floor>;

/// How much a marked cell attracts what is thrown onto the board. The cell carries the matching `GridFlag` too.
struct CellTarget {
  int hp = 0;
  int score = 0;
  LH_JSON_FIELDS(hp, score);
};
using FlyBombTarget = CellTarget;
using SpBoxTarget = CellTarget;
using FruitBoxTarget = CellTarget;
using DictFlyBombTarget = Serialization<int, FlyBombTarget>;
using DictSpBoxTarget = Serialization<int, SpBoxTarget>;
using DictFruitBoxTarget = Serialization<int, FruitBoxTarget>;

/// The ropes on a cell's right and bottom edges. An edge without hit points has none.
struct Rope {
  Position position = Position::UnAvailablePos;
  int rightHP = 0;
  int downHP = 0;
  LH_JSON_FIELDS(position, rightHP, downHP);
};
using DictRope = RecordsByCell<Rope>;

/// What an ice cage holds.
struct IceCageData {
  GameElements elements = GameElements::Block;
  int hp = 1;
  TBlockColor color = TBlockColor::None;
  LH_JSON_FIELDS(elements, hp, color);
};
using DictIceCage = RecordsByCell<IceCageData>;

/// What a wall holds.
struct WallData {
  WallData() = default;
  explicit WallData(bool holdsItem) : hasItem(holdsItem) {}
  WallData(GameElements kind, int kindHp, TBlockColor kindColor, bool holdsItem)
      : elements(kind), hasItem(holdsItem), color(kindColor), hp(kindHp) {}

  GameElements elements = GameElements::None;
  bool hasItem = false;
  TBlockColor color = TBlockColor::None;
  int hp = 0;
  LH_JSON_FIELDS(elements, hasItem, color, hp);
};
using DictWall = RecordsByCell<WallData>;

/// What a special box holds.
struct SpBoxData {
  GameElements element = GameElements::None;
  int count = 1;
  int elementHp = 1;
  LH_JSON_FIELDS(element, count, elementHp);
};
using DictSpBox = RecordsByCell<SpBoxData>;

}  // namespace lh
