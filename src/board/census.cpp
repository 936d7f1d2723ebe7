/*
 * Tells how many of an element the board still holds or can still give. GetElementCount first asks
 * CountFromRecords, whose answer is final for the kinds it handles. For the others it adds what
 * their producers will still yield, from CensusBase, to what a scan of the cells finds through
 * CountOnCells and CountInCell. CalcelementCount works apart from this: it refills the running
 * counters of the special drop kinds from the tiles on the board.
 */
#include <functional>
#include <numeric>
#include <optional>

#include "board/element_counter.h"
#include "board/game_area.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Kind = GameElements;

/// Per chocolate, machine, fridge hit point, fruit box or crucible, what it still gives of its product.
constexpr int kSmallChocolatesPerBig = 4;
constexpr int kFoamPerMachine = 4;
constexpr int kCagesPerFridgeHp = 3;
constexpr int kFruitsPerBox = 3;
constexpr int kPumpkinsPerCrucible = 3;
// A can acts on the 3 by 3 square around itself, 9 cells. This has to agree with kCreamCanReach in
// chain_effects.cpp.
constexpr int kUnderCreamPerCan = 9;

// Dereferences each record, so the list must hold no null entries. An empty list sums to 0.
template <class Records, class Amount>
int SumOver(const Records& records, Amount amount) {
  return std::accumulate(records.begin(), records.end(), 0,
                         [&](int sum, const auto& record) { return sum + amount(*record); });
}

template <class Records>
int CountOf(const Records& records) {
  return static_cast<int>(records.size());
}

/// What a gloves tile of these hit points still spreads into.
int GlovesWorth(int hp) {
  switch (hp) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 4;
    default:
      return hp >= 4 ? 2 : 0;
  }
}

// None as the wanted colour accepts every colour, and kinds that are not match elements pass
// whatever their colour.
bool PassesColor(GameElements kind, TBlockColor wanted, TBlockColor color) {
  return wanted == TBlockColor::None || !GameUitil::IsMatchElement(kind) || color == wanted;
}

}  // namespace

// exceptOther only matters for UnderCream, where it leaves out the share of the cream cans.
int GameArea::GetElementCount(GameElements element, TBlockColor color, bool exceptOther) const {
  // This tests whether there is an answer, not whether it is above zero: a count of 0 from the
  // records is returned as it is.
  if (const std::optional<int> fromRecords = CountFromRecords(element, color)) {
    return *fromRecords;
  }
  return CensusBase(element, exceptOther) + CountOnCells(element, color);
}

// An empty optional means the kind has no rule here and must be counted on the cells. Only Stone
// looks at the colour.
std::optional<int> GameArea::CountFromRecords(GameElements element, TBlockColor color) const {
  switch (element) {
    case Kind::None:
      return 0;
    case Kind::Stone:
      return CountStones(color);
    case Kind::NoteBook:
      return CountOf(NoteBooks.books);
    case Kind::Machine:
      return CountOf(Machines.machines);
    case Kind::Frame:
      return CountOf(Frames.frames);
    case Kind::Obelisk:
      return CountOf(Obelisks.obelisks);
    case Kind::IceBox:
      return CountOf(IceBoxes.IceBoxs);
    case Kind::BandTape:
      return CountOf(BandTapes.bandTypes);
    case Kind::ExplodeBox:
      return CountOf(ExplodeBoxs.explodeBoxs);
    case Kind::HardMachine:
      return CountOf(HardMachines.hardMachines);
    case Kind::Carpet:
      return GetCarpetCollectCount();
    // From here to ScrollPainting the hit points left are summed, not the obstacles: two with 3
    // and 1 hit points count 4.
    case Kind::FourFlower:
      return SumOver(FourFlowers.fourFlowers, [](const auto& item) { return item.GetCurrentHP(); });
    case Kind::ColorMachine:
      return SumOver(ColorMachines.colorMachines, [](const auto& item) { return item.GetCurrentHP(); });
    case Kind::JuiceBox:
      return SumOver(JuiceBoxs.juiceBoxs, std::mem_fn(&lh::JuiceBox::hp));
    case Kind::CupsBox:
      return SumOver(CupsBoxs.cupsBoxs, std::mem_fn(&lh::CupsBox::hp));
    case Kind::LampSocket:
      return SumOver(LampSockets.lampSockets, std::mem_fn(&lh::LampSocket::hp));
    case Kind::ScrollPainting:
      return SumOver(ScrollPaintings.scrollPaintings, std::mem_fn(&lh::ScrollPainting::hp));
    case Kind::SafeBox:
      return CountSafesWithGold();
    case Kind::SnowMaker:
      // Snow takes precedence over its makers, and the two are not added: 2 makers and 5 snows
      // give 5.
      return Snows.empty() ? CountOf(SnowMakers.snowMakers) : CountOf(Snows);
    case Kind::ChocolateSmall:
      return kSmallChocolatesPerBig * CountOf(ChocolateBigs.chocolateBig);
    case Kind::GlassBox:
      return CountGlassBoxes();
    default:
      return std::nullopt;
  }
}

// None asks for uncoloured stones here, unlike in PassesColor. A request for a colour counts every
// coloured stone, whichever colour it has.
int GameArea::CountStones(TBlockColor color) const {
  int count = 0;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (HasGridDatas(x, y) && HasGridElement(x, y, Kind::Stone)) {
        const bool coloured = LayerOf(x, y, Kind::Stone).color != TBlockColor::None;
        count += coloured == (color != TBlockColor::None) ? 1 : 0;
      }
    }
  }
  return count;
}

int GameArea::CountSafesWithGold() const {
  int count = 0;
  for (const auto& [gridId, safe] : Safeboxes.target) {
    count += safe->haveGold ? 1 : 0;
  }
  return count;
}

// The loop only reports listed cells that have lost their glass box; the result is the length of
// the list either way.
int GameArea::CountGlassBoxes() const {
  for (const int gridId : GlassBoxes) {
    const Position cell = Position::CreatePosition(gridId);
    if (!HasGridDatas(cell.x, cell.y) || !HasGridElement(cell.x, cell.y, Kind::GlassBox)) {
      GameDebug::LogError("GetElementCount", "Null GridElement !!!  pos" + cell.ToString());
    }
  }
  return CountOf(GlassBoxes);
}

int GameArea::CensusBase(GameElements element, bool exceptOther) const {
  switch (element) {
    case Kind::Foam:
      return kFoamPerMachine * CountOf(Machines.machines);
    case Kind::UnderCream:
      // The nested call ends after one level, since cans have no base of their own. With 2 cans on
      // the board and 3 planned drops this is 9 * (2 + 3) = 45.
      return exceptOther ? 0
                         : kUnderCreamPerCan * (GetElementCount(Kind::UnderCreamCan, TBlockColor::None, false) +
                                                PlannedDrops(Kind::UnderCreamCan));
    case Kind::IceCage:
      // Counted per hit point: fridges with 2 and 1 hit points left give 3 * 3 = 9 cages.
      return kCagesPerFridgeHp * SumOver(Fridges.fridges, std::mem_fn(&lh::Fridge::hp));
    case Kind::Fruit:
      return kFruitsPerBox * CountOf(FruitBoxs.fruitBoxs);
    case Kind::Pumpkin:
      return kPumpkinsPerCrucible * CountOf(Crucibles.target);
    default:
      return 0;
  }
}

int GameArea::PlannedDrops(GameElements element) const {
  const auto index = static_cast<size_t>(element);
  // An element beyond the table, or one with a null entry, has no planned drops.
  const bool configured = index < DropConfigs.size() && DropConfigs[index];
  return configured ? DropConfigs[index]->maxDropCount : 0;
}

int GameArea::CountOnCells(GameElements element, TBlockColor color) const {
  int count = 0;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (HasGridDatas(x, y)) {
        count += CountInCell(x, y, element, color);
      }
    }
  }
  return count;
}

// The cell must have grid data. A cell adds at most 1, except for gloves, which add their worth.
int GameArea::CountInCell(int x, int y, GameElements element, TBlockColor color) const {
  // Grid elements live in a layer, so they are answered from there and the tile is not looked at.
  if (GameUitil::IsGridElement(element)) {
    const bool holds = HasGridElement(x, y, element) && PassesColor(element, color, LayerOf(x, y, element).color);
    return holds ? 1 : 0;
  }
  const GameBlock* block = GetBlock(x, y);
  if (!block) {
    return 0;
  }
  // What a cage or wall encloses is kept in the sub element, with its own colour.
  const auto holdsInside = [&] {
    return block->subElement == element && PassesColor(element, color, block->subElementColor) ? 1 : 0;
  };
  switch (block->element) {
    case Kind::IceCage:
      return element == Kind::IceCage ? 1 : holdsInside();
    case Kind::Wall:
      // A wall counts as a wall only while it carries a collect item; any other request is matched
      // against its content.
      return element == Kind::Wall && block->hasCollectItem ? 1 : holdsInside();
    case Kind::Gloves:
      return element == Kind::Gloves ? GlovesWorth(block->hp) : 0;
    default:
      return block->element == element && PassesColor(element, color, block->color) ? 1 : 0;
  }
}

int GameArea::GetElementLayerIndex(GameElements element) const {
  const auto index = static_cast<size_t>(element);
  return index < ElementLayerIndex.size() ? ElementLayerIndex[index] : 0;
}

void GameArea::CalcelementCount() {
  for (const GameElements kind : GameUitil::SpecialDropPrioritylevel) {
    // Every counter starts from zero, so that a kind with no tile left does not keep its old count
    // and the increments below do not pile up between calls.
    GetElementCounter(kind).currentCount(0);
  }
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const GameBlock* block = GetBlock(x, y);
      // Kinds outside the list were not reset above, so counting them here would make them grow
      // with each call.
      if (block && std::ranges::find(GameUitil::SpecialDropPrioritylevel, block->element) !=
                       GameUitil::SpecialDropPrioritylevel.end()) {
        ElementCounter& counter = GetElementCounter(block->element);
        counter.currentCount(counter.currentCount() + 1);
      }
    }
  }
}

}  // namespace lh
