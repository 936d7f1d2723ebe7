// The notebook: hidden at a drawn place of its area, under ice; each ice that breaks over it is one cover less, and
// with the last it is collected.

#include <algorithm>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// Where on one axis the book starts: anywhere its size leaves room for within the area.
int PlaceOnAxis(GameArea& area, int start, int rangeLength, int sizeLength) {
  if (rangeLength == sizeLength) {
    return start;
  }
  // A file whose area is smaller than its book has no room to draw from.
  if (rangeLength < sizeLength) {
    GameDebug::Log("NoteBook", "a notebook is larger than its area");
    return start;
  }
  return start + area.m_gameRandom.Next() % (rangeLength - sizeLength + 1);
}

/// The book's flights know three sizes: a side of 6, a side of 4, and every other size, which flies as one of two
/// cells.
int SizeClass(Position size) {
  if (size.x == 6 || size.y == 6) {
    return 6;
  }
  return size.x == 4 || size.y == 4 ? 4 : 2;
}

/// The block of cells whose middle a flight of that class starts from, lying along for a wide book.
Position FlightBlock(int sizeClass, bool wide) {
  const int across = sizeClass / 2;
  return wide ? Position(sizeClass, across) : Position(across, sizeClass);
}

std::string FlightName(bool big, bool wide) {
  return std::string("NotebookCollect") + (wide ? "Hor" : "Ver") + (big ? "Big" : "");
}

/// To the goal a big book starts from its middle; to a curtain every book starts from its first two cells, and only
/// a book with a side of 4 takes the big flight.
CollectLook BookFlight(const GameArea& area, const NoteBook& book) {
  const bool wide = book.size.x > book.size.y;
  const int sizeClass = SizeClass(book.size);
  const Position block = FlightBlock(sizeClass, wide);
  const Position small = FlightBlock(2, wide);
  // Upright in the sheet, the book flies upright on the collect icon.
  const Vec2 upright{0.55f, 1.1f};
  return {
      .icon = GameUitil::GetElementImgStr(GameElements::NoteBook, TBlockColor::None, 1),
      .start = Vec3(obstacles::BlockCentre(area, book.blockPosition, block.x, block.y)),
      .curtainStart = Vec3(obstacles::BlockCentre(area, book.blockPosition, small.x, small.y)),
      .agileName = FlightName(sizeClass != 2, wide),
      .curtainAgileName = FlightName(sizeClass == 4, wide),
      .sound = App::Skin() == AppSkin::Skin1() ? "sound_appearcat" : "",
      .iconSize = upright,
  };
}

bool InBlock(Position topLeft, Position extent, int x, int y) {
  return x >= topLeft.x && x < topLeft.x + extent.x && y >= topLeft.y && y < topLeft.y + extent.y;
}

}  // namespace

void NoteBook::InitBlock(GameArea& area) {
  const int x = PlaceOnAxis(area, point.x, range.x, size.x);
  const int y = PlaceOnAxis(area, point.y, range.y, size.y);
  blockPosition = Position(x, y);
  coverCount = FindCoverCount(area, false);
  RemoveBlock(area);
  obstacles::WriteKind(area, blockPosition, GameElements::NoteBook, 1, obstacles::Overwrite::Always);
  if (coverCount == 0) {
    Collect(area);
    GameDebug::Log("NoteBook", "No ice over notebook！");
  }
}

int NoteBook::FindCoverCount(const GameArea& area, bool exceptIceBox) const {
  int covers = 0;
  for (const Position cell : Cells()) {
    const bool iced = area.HasGridElement(cell.x, cell.y, GameElements::Ice);
    covers += iced || (!exceptIceBox && area.IceBoxes.InIceRange(cell.x, cell.y));
  }
  return covers;
}

bool NoteBook::CanCoverByIceBox(const GameArea& area) const {
  if (FindCoverCount(area, true) > 0) {
    return true;
  }
  return area.IceBoxes.CanCoverRange(BlockOfCells(point, range.x, range.y));
}

void NoteBook::Collect(GameArea& area) const {
  obstacles::CollectPiece(area, blockPosition, GameElements::NoteBook, BookFlight(area, *this));
  DestroyBlock(area);
}

void NoteBook::RemoveBlock(GameArea& area) const {
  for (const Position cell : BlockOfCells(point, range.x, range.y)) {
    obstacles::ClearKind(area, cell, GameElements::NoteBook);
  }
}

void NoteBook::DestroyBlock(GameArea& area) const {
  if (obstacles::IsBoardCell(area, blockPosition)) {
    area.LayerOf(blockPosition.x, blockPosition.y, GameElements::NoteBook).element = GameElements::None;
  }
  obstacles::RedrawCell(area, blockPosition);
}

bool NoteBook::InRange(int x, int y) const {
  return InBlock(point, range, x, y);
}

bool NoteBook::InSize(int x, int y) const {
  return InBlock(blockPosition, size, x, y);
}

bool NoteBook::SetRange(const GameArea& area, int x1, int y1, int x2, int y2) {
  const Position low(std::min(x1, x2), std::min(y1, y2));
  const Position high(std::max(x1, x2), std::max(y1, y2));
  const Position extent(high.x - low.x + 1, high.y - low.y + 1);
  if (!obstacles::CellsFree(area, BlockOfCells(low, extent.x, extent.y), area.NoteBooks)) {
    return false;
  }
  point = low;
  range = extent;
  blockPosition = point;
  return true;
}

std::shared_ptr<NoteBook> ListNoteBook::GetBlock(int x, int y) const {
  const auto found = std::ranges::find_if(books, [&](const auto& book) { return book->InRange(x, y); });
  return found == books.end() ? nullptr : *found;
}

bool ListNoteBook::InSize(int x, int y) const {
  return std::ranges::any_of(books, [&](const auto& book) { return book->InSize(x, y); });
}

void ListNoteBook::HitBlock(int x, int y) {
  const auto found = std::ranges::find_if(books, [&](const auto& book) { return book->InSize(x, y); });
  if (found == books.end() || !Board()) {
    return;
  }
  const std::shared_ptr<NoteBook> book = *found;
  --book->coverCount;
  if (book->coverCount <= 0) {
    book->Collect(*Board());
    std::erase(books, book);
  }
}

void ListNoteBook::ResetCoverCount(const std::vector<Position>& cells) {
  if (!Board()) {
    return;
  }
  for (const auto& book : Snapshot()) {
    for (const Position cell : cells) {
      if (book->InSize(cell.x, cell.y)) {
        book->ResetCoverCount(*Board());
      }
    }
  }
}

void ListNoteBook::RemoveBlock(int x, int y) {
  const std::shared_ptr<NoteBook> book = GetBlock(x, y);
  if (!book || !Board()) {
    return;
  }
  book->RemoveBlock(*Board());
  obstacles::RedrawCell(*Board(), book->blockPosition);
  std::erase(books, book);
}

}  // namespace lh
