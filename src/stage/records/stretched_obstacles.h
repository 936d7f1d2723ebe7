#pragma once

#include "stage/records/collect_item.h"
#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles that cover a line or a rectangle of cells.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// TODO(elements): the rules of these kinds, and the private state that they need.

namespace lh {

/// Lies somewhere within an area; just where is drawn as the level starts.
struct NoteBook {
  Position point;  ///< The area's top left.
  Position range;  ///< The area's width and height.
  Position size;   ///< The book's own.
  LH_JSON_FIELDS(point, range, size);

  int coverCount = 0;
  Position blockPosition;
};

struct ListNoteBook {
  RecordList<NoteBook> books;
  LH_JSON_FIELDS(books);
};

/// Hides a rectangle, both corners included, until its own target is collected.
struct Curtain {
  Position pointStart;
  Position pointEnd;
  CollectItem collectItem;
  LH_JSON_FIELDS(pointStart, pointEnd, collectItem);

  bool inited = false;
  bool needProcessCollect = false;
};

struct ListCurtain {
  RecordList<Curtain> curtains;
  LH_JSON_FIELDS(curtains);
};

/// A column of three cells, from `point` down.
struct Obelisk {
  Footprint Cells() const { return BlockOfCells(point, 1, 3); }

  Position point;
  int hp = 3;
  LH_JSON_FIELDS(point, hp);

  bool hited = false;
};

struct ListObelisk {
  RecordList<Obelisk> obelisks;
  LH_JSON_FIELDS(obelisks);
};

/// Two cells, along the axis of `dir`, with `point` at the left or the top.
struct LampSocket {
  /// None unless the direction is a straight one.
  Footprint Cells() const {
    if (dir == TDirection::EDir_Left || dir == TDirection::EDir_Right) {
      return BlockOfCells(point, 2, 1);
    }
    if (dir == TDirection::EDir_Up || dir == TDirection::EDir_Down) {
      return BlockOfCells(point, 1, 2);
    }
    return {};
  }

  Position point;
  int hp = 3;
  TDirection dir = TDirection::EDir_Up;
  LH_JSON_FIELDS(point, hp, dir);
};

struct ListLampSocket {
  RecordList<LampSocket> lampSockets;
  LH_JSON_FIELDS(lampSockets);
};

/// Covers `point` and `coverLength` more cells towards `growDir`.
struct StripObstacle {
  Footprint Cells() const { return RunOfCells(point, growDir, coverLength); }

  Position point;
  TDirection growDir = TDirection::EDir_Up;
  int coverLength = 0;
  LH_JSON_FIELDS(point, growDir, coverLength);
};

/// A strip of grass that grows.
struct GrowGrass : StripObstacle {
  bool hitInStep = false;
};

struct ListGrowGrass {
  RecordList<GrowGrass> growGrasses;
  LH_JSON_FIELDS(growGrasses);
};

/// A strip of tape.
struct BandTape : StripObstacle {};

struct ListBandTape {
  RecordList<BandTape> bandTypes;
  LH_JSON_FIELDS(bandTypes);
};

}  // namespace lh
