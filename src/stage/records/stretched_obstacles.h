#pragma once

#include <array>

#include "platform/core/math.h"
#include "stage/records/collect_item.h"
#include "stage/records/containers.h"
#include "stage/records/footprint.h"

// The obstacles that cover a line or a rectangle of cells.
// A new record has its kind's full hit points. Fields after the stored ones belong to a running level.
// Their rules are in elements/kinds/, one file a kind.

namespace lh {

class GameArea;
class StageData;

/// Lies somewhere within an area under ice; just where is drawn as the level starts. Collected once the last ice
/// over it has gone (notebook.cpp).
struct NoteBook {
  /// Where the book lies, once it has been placed.
  Footprint Cells() const { return BlockOfCells(blockPosition, size.x, size.y); }

  Position point;        ///< The area's top left.
  Position range{1, 1};  ///< The area's width and height.
  Position size{1, 1};   ///< The book's own.
  LH_JSON_FIELDS(point, range, size);

  /// Places the book within its area, from the play's random stream, and counts its covers.
  void InitBlock(GameArea& area);
  /// The covers that lie on the book's cells: ice, and the ice that an ice box will lay unless asked not to.
  int FindCoverCount(const GameArea& area, bool exceptIceBox) const;
  /// Counts again, real ice only.
  void ResetCoverCount(const GameArea& area) { coverCount = FindCoverCount(area, true); }
  /// Level editing: whether ice or an ice box's ice will hide the book.
  bool CanCoverByIceBox(const GameArea& area) const;
  /// Sends the book to the curtain or the goal that wants it, and takes it off the board.
  void Collect(GameArea& area) const;
  /// Empties the book's layer over its whole area.
  void RemoveBlock(GameArea& area) const;
  void DestroyBlock(GameArea& area) const;
  bool InRange(int x, int y) const;
  bool InSize(int x, int y) const;
  /// Level editing: the area between two corners; false over a missing cell or another book's area.
  bool SetRange(const GameArea& area, int x1, int y1, int x2, int y2);
  void SetSize(int x, int y) {
    size = Position(x, y);
    blockPosition = point;
  }

  int coverCount = 0;
  Position blockPosition;
};

struct ListNoteBook : ObstacleList<ListNoteBook, NoteBook> {
  RecordList<NoteBook> books;
  const RecordList<NoteBook>& Items() const { return books; }
  LH_JSON_FIELDS(books);

  /// The first book whose area holds the cell, or null.
  std::shared_ptr<NoteBook> GetBlock(int x, int y) const;
  bool InRange(int x, int y) const { return GetBlock(x, y) != nullptr; }
  /// Whether a book lies under the cell.
  bool InSize(int x, int y) const;
  /// The ice over one of a book's cells has gone: the book loses a cover, and is collected with its last.
  void HitBlock(int x, int y);
  /// An ice box has iced these cells: the books under them count real ice from now on.
  void ResetCoverCount(const std::vector<Position>& cells);
  /// Level editing: takes the first book whose area holds the cell off the board.
  void RemoveBlock(int x, int y);
  /// A book's place is drawn as the play starts, so editing sets only its area, and takes it out by `RemoveBlock`.
  void AddBlock(const NoteBook& book) = delete;
  void DestroyBlock(int x, int y) = delete;
};

/// Hides a rectangle, both corners included, until its own target is collected. Units are sent to it at once
/// (`currentNum`) and land later (`temp_currentNum`, `OnCollect`): it stops wanting units with the first count and
/// breaks up with the landing of the last.
struct Curtain {
  Footprint Cells() const { return BlockOfCells(pointStart, Columns(), Rows()); }
  int Columns() const { return pointEnd.x - pointStart.x + 1; }
  int Rows() const { return pointEnd.y - pointStart.y + 1; }

  /// Writes the curtain into its anchor's layer, whatever the layer held.
  void InitBlock(GameArea& area) const;
  /// Whether the curtain still wants a unit of that element and colour.
  bool IsTarget(GameElements element, TBlockColor color) const;
  /// A unit sent to the curtain has landed on its badge.
  void OnCollect(GameArea& area);
  /// Every unit it wanted has landed.
  bool NeedDestory() const;
  /// Takes the curtain off the board and lets the pieces under it fall.
  void DestroyBlock(GameArea& area) const;
  /// Clears the anchor's layer.
  void RemoveBlock(GameArea& area) const;
  /// Level editing: the rectangle between two corners, in either order; false where a cell of it lies under another
  /// curtain of the board already.
  bool SetRange(const GameArea& area, int x1, int y1, int x2, int y2);

  Position pointStart{1, 1};
  Position pointEnd{1, 1};
  CollectItem collectItem;
  LH_JSON_FIELDS(pointStart, pointEnd, collectItem);

  /// The view has laid itself out for this curtain.
  bool inited = false;
  /// A unit has landed that the view does not show yet.
  bool needProcessCollect = false;

 private:
  void BreakUp(GameArea& area);
};

struct ListCurtain : ObstacleList<ListCurtain, Curtain> {
  using ObstacleList::GetBlock;

  /// Whether some curtain still wants a unit of that element and colour.
  bool IsTarget(GameElements element, TBlockColor color) const;
  /// The first curtain that still wants the unit, or null.
  std::shared_ptr<Curtain> GetBlock(GameElements element, TBlockColor color) const;
  /// Takes the first curtain over the cell off the board.
  void RemoveBlock(int x, int y);
  /// Level editing: the curtain itself joins the list, as it is; the board lays it out when it is drawn.
  void AddBlock(std::shared_ptr<Curtain> curtain) { curtains.push_back(std::move(curtain)); }
  /// A curtain leaves by `RemoveBlock`: its own destruction lets the pieces under it fall.
  void DestroyBlock(int x, int y) = delete;

  RecordList<Curtain> curtains;
  const RecordList<Curtain>& Items() const { return curtains; }
  LH_JSON_FIELDS(curtains);
};

/// What is left of a big chocolate after its first break: two cells, from `point` down. It comes into being during
/// play, so no level file holds it.
struct ChocolateMedium {
  Footprint Cells() const { return BlockOfCells(point, 1, 2); }

  Position point;
  int hp = 2;

  /// Where the two small chocolates of its break go.
  std::array<Position, 2> genPos{};

  void InitBlock();
  void EatBlockStart();
  void GenSmallStart();
  void GenSmallEnd();
  void DestroyBlock();
};

struct ListChocolateMedium : ObstacleList<ListChocolateMedium, ChocolateMedium> {
  RecordList<ChocolateMedium> chocolateMedium;
  const RecordList<ChocolateMedium>& Items() const { return chocolateMedium; }

  /// A new medium chocolate at the cell, written into its layer.
  void AddBlock(Position cell);
  /// A broken chocolate leaves the list, and its pieces land.
  void EatBlockEnd(int x, int y);
};

/// A column of three cells, from `point` down.
struct Obelisk {
  Footprint Cells() const { return BlockOfCells(point, 1, 3); }

  Position point;
  int hp = 3;
  LH_JSON_FIELDS(point, hp);

  static constexpr bool kLeavesBeforeItsEnd = true;

  void InitBlock(GameArea& area) const;
  /// Level editing: false over a missing cell or another obelisk.
  bool SetData(const GameArea& area, int x, int y, int hitPoints);
  /// Its last hit point fires it like a rainbow at the board's commonest colour (obelisk.cpp).
  void EatBlockStart(GameArea& area);
  /// Spent: collected, or broken, and taken off the board.
  void EatBlockEnd(GameArea& area) const;
  /// The end of a move: one that no hit reached regains a hit point.
  void OnStepChange(GameArea& area);
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;

  bool hited = false;

 private:
  /// The break of a spent obelisk that nothing collects.
  void PlayEatEffect(const GameArea& area) const;
  /// The last hit eats every piece of the colour that the board holds most of, as a rainbow would.
  void ObeliskEatAColor(GameArea& area) const;
};

struct ListObelisk : ObstacleList<ListObelisk, Obelisk> {
  RecordList<Obelisk> obelisks;
  const RecordList<Obelisk>& Items() const { return obelisks; }
  LH_JSON_FIELDS(obelisks);

  /// The end of a move, for each obelisk in list order.
  void OnStepChange() {
    for (const auto& obelisk : Snapshot()) {
      if (Board()) {
        obelisk->OnStepChange(*Board());
      }
    }
  }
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
  /// The marker over the socket when a flying bomb aims at it: two cells along the socket and one across.
  Vec3 GetFlyBombTargetScale() const {
    const bool across = dir == TDirection::EDir_Left || dir == TDirection::EDir_Right;
    return across ? Vec3{200, 100, 1} : Vec3{100, 200, 1};
  }

  Position point;
  int hp = 3;
  TDirection dir = TDirection::EDir_Up;
  LH_JSON_FIELDS(point, hp, dir);

  static constexpr bool kLeavesBeforeItsEnd = true;
  static constexpr OnSameAnchor kOnSameAnchor = OnSameAnchor::Replace;
  static constexpr bool kEditedAtAnchor = true;

  /// Unlit, it takes any hit; lit, only its colour's.
  bool CanHit(TBlockColor color) const { return lightColor == TBlockColor::None || color == lightColor; }
  TBlockColor GetLightUpColor() const { return lightColor; }

  void InitBlock(GameArea& area) const;
  /// Level editing: false for a slanted direction, over a missing cell or over another socket.
  bool SetData(const GameArea& area, int x, int y, TDirection direction);
  /// Lights the current lamp, or breaks the lit one (lamp_socket.cpp).
  void EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor);
  void EatBlockEnd(GameArea& area) const;
  bool IsUsedUp() const { return hp < 1; }
  void DestroyBlock(GameArea& area) const;
  void LightUp(GameArea& area, HitType hitType, TBlockColor hitColor);
  void BreakLamp(GameArea& area);

  /// The lit lamp's colour in this play; `None` while unlit.
  TBlockColor lightColor = TBlockColor::None;
};

struct ListLampSocket : ObstacleList<ListLampSocket, LampSocket> {
  RecordList<LampSocket> lampSockets;
  const RecordList<LampSocket>& Items() const { return lampSockets; }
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

/// A vine from its root: cut back by any hit, it grows a cell at the end of each move that left it alone
/// (grow_grass.cpp).
struct GrowGrass : StripObstacle {
  static constexpr bool kEditedAtAnchor = true;

  Footprint GetAllCoverPos() const { return Cells(); }

  void InitBlock(GameArea& area) const;
  /// Level editing: false over a missing cell or another vine's root.
  bool SetData(const GameArea& area, int x, int y, int length, TDirection dir);
  void EatBlockStart(GameArea& area);
  /// The growth turn at the end of a move.
  void Grow(GameArea& area);
  /// Whether the cell beyond the tip is free for it; takes that cell from the board's free cells when it is.
  bool CanGrow(GameArea& area) const;
  void DestoryBlock(GameArea& area) const;

  bool hitInStep = false;
};

struct ListGrowGrass : ObstacleList<ListGrowGrass, GrowGrass> {
  RecordList<GrowGrass> growGrasses;
  const RecordList<GrowGrass>& Items() const { return growGrasses; }
  /// The vine that covers the cell, or null.
  std::shared_ptr<GrowGrass> GetOrginalBlock(int x, int y) const { return GetBlock(x, y); }
  LH_JSON_FIELDS(growGrasses);

  /// Each vine that no hit reached this move grows one cell, in list order.
  void Grow() {
    for (const auto& grass : Snapshot()) {
      if (Board()) {
        grass->Grow(*Board());
      }
    }
  }
};

/// A strip of tape: each hit pulls its free end back by a cell, and the hit that pulls it fully in clears it.
struct BandTape : StripObstacle {
  static constexpr int kMaxLength = 15;

  Footprint GetAllCoverPos() const { return Cells(); }

  /// For the level editor: a tape of `length` from (x, y) unless that cell is missing or starts a tape already.
  bool SetData(const StageData& stage, int x, int y, int length, TDirection dir);
  void InitBlock();
  void EatBlockStart();
  void EatBlockEnd();
  void PlayCollectEffect();
  void DestroyBlock();
};

struct ListBandTape : ObstacleList<ListBandTape, BandTape> {
  RecordList<BandTape> bandTypes;
  const RecordList<BandTape>& Items() const { return bandTypes; }
  LH_JSON_FIELDS(bandTypes);

  /// The tape anchored at the cell, or null.
  std::shared_ptr<BandTape> GetBlock(int x, int y) const;
  /// The first tape whose line covers the cell, or null.
  std::shared_ptr<BandTape> GetOrginalBlock(int x, int y) const { return ObstacleList::GetBlock(x, y); }

  /// A tape fully pulled in leaves the list.
  void EatBlockEnd(int x, int y);
};

}  // namespace lh
