#pragma once

#include <algorithm>
#include <iterator>

#include "board/game_area.h"
#include "stage/game_elements.h"

namespace lh {

/// Kinds that cover several cells; a cell holds one when it lies in the footprint of one.
inline constexpr GameElements kFootprintKinds[] = {
    GameElements::NoteBook,        GameElements::Machine,        GameElements::Frame,       GameElements::Obelisk,
    GameElements::Curtain,         GameElements::JuiceBox,       GameElements::GrowGrass,   GameElements::ChocolateBig,
    GameElements::ChocolateMedium, GameElements::ColorMachine,   GameElements::HardMachine, GameElements::IceBox,
    GameElements::FruitBox,        GameElements::ScrollPainting, GameElements::BandTape,    GameElements::Fridge,
    GameElements::ExplodeBox,      GameElements::LampSocket,     GameElements::CupsBox};

constexpr bool IsFootprintKind(GameElements kind) {
  return std::ranges::find(kFootprintKinds, kind) != std::end(kFootprintKinds);
}

/// Calls `use` with the board's list of the obstacles of a kind that covers several cells, and answers what it
/// answers; `fallback` for any other kind.
template <class Result, class Use>
Result WithObstacleList(const GameArea& area, GameElements kind, Result fallback, Use&& use) {
  switch (kind) {
    case GameElements::NoteBook:
      return use(area.NoteBooks);
    case GameElements::Machine:
      return use(area.Machines);
    case GameElements::Frame:
      return use(area.Frames);
    case GameElements::Obelisk:
      return use(area.Obelisks);
    case GameElements::Curtain:
      return use(area.Curtains);
    case GameElements::JuiceBox:
      return use(area.JuiceBoxs);
    case GameElements::GrowGrass:
      return use(area.GrowGrasses);
    case GameElements::ChocolateBig:
      return use(area.ChocolateBigs);
    case GameElements::ChocolateMedium:
      return use(area.ChocolateMediums);
    case GameElements::ColorMachine:
      return use(area.ColorMachines);
    case GameElements::HardMachine:
      return use(area.HardMachines);
    case GameElements::IceBox:
      return use(area.IceBoxes);
    case GameElements::FruitBox:
      return use(area.FruitBoxs);
    case GameElements::ScrollPainting:
      return use(area.ScrollPaintings);
    case GameElements::BandTape:
      return use(area.BandTapes);
    case GameElements::Fridge:
      return use(area.Fridges);
    case GameElements::ExplodeBox:
      return use(area.ExplodeBoxs);
    case GameElements::LampSocket:
      return use(area.LampSockets);
    case GameElements::CupsBox:
      return use(area.CupsBoxs);
    default:
      return fallback;
  }
}

/// Whether the cell lies in the footprint of an obstacle of the kind, which must be one of `kFootprintKinds`.
inline bool InFootprintOf(const GameArea& area, GameElements kind, int x, int y) {
  if (kind == GameElements::NoteBook) {
    return area.NoteBooks.InSize(x, y);
  }
  return WithObstacleList(area, kind, false, [&](const auto& list) { return list.InRange(x, y); });
}

}  // namespace lh
