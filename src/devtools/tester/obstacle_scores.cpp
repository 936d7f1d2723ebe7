// What a simulated hit earns on each kind of obstacle: the kind's rule in short (hit points, sides, colours, removal),
// applied to the copy's records and cell layers.

#include <memory>
#include <vector>

#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"
#include "level/game_logic.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using T = AutoPlayScoreType;
using D = TDirection;

/// A broken foam machine counts the foam of its four cells too.
constexpr int kFoamOfMachine = 4;

MatchProfit Earn(const AutoPlayArea& tester, AutoPlayScoreType type) {
  return tester.GetPlayScore(type);
}

MatchProfit Collect(AutoPlayArea& tester, E kind) {
  return tester.GetAddCollectScore(kind, TBlockColor::None);
}

MatchProfit HitTarget(AutoPlayArea& tester, E kind) {
  return tester.GetHitTargetScore(kind, TBlockColor::None);
}

/// The kind leaves the layer of the cell.
void EmptyLayer(AutoPlayArea& tester, Position cell, E kind) {
  if (tester.HasGridDatas(cell.x, cell.y) && tester.GetElementLayerIndex(kind) > 0) {
    tester.LayerOf(cell.x, cell.y, kind).element = E::None;
  }
  ++tester.m_copyChanges;
}

/// Takes the obstacle out of its list and its kind out of its anchor's layer.
template <class List, class Item>
void Remove(AutoPlayArea& tester, List& list, const std::shared_ptr<Item>& obstacle, E kind) {
  // The list hands out a read-only view of its records; the copy's own may change.
  auto& records = const_cast<RecordList<Item>&>(list.Items());
  std::erase(records, obstacle);
  EmptyLayer(tester, obstacle->point, kind);
}

/// A part of the obstacle broke (a side, a well): worth its hit, and with its last part the obstacle is collected.
template <class List, class Item>
MatchProfit PartBroken(AutoPlayArea& tester, List& list, const std::shared_ptr<Item>& obstacle, E kind,
                       bool allBroken) {
  MatchProfit result = Earn(tester, T::HitAPowerDown);
  if (!allBroken) {
    result.AddProfit(HitTarget(tester, kind));
    return result;
  }
  result.AddProfit(Collect(tester, kind));
  Remove(tester, list, obstacle, kind);
  return result;
}

/// Each hit takes a hit point, and the last collects the obstacle.
template <class List>
MatchProfit HitPointObstacle(AutoPlayArea& tester, List& list, Position cell, E kind, int foamCollected = 0) {
  const auto obstacle = list.GetBlock(cell.x, cell.y);
  if (!obstacle || obstacle->hp <= 0) {
    return {};
  }
  --obstacle->hp;
  ++tester.m_copyChanges;
  const bool broken = obstacle->hp < 1;
  MatchProfit result = PartBroken(tester, list, obstacle, kind, broken);
  for (int foam = 0; broken && foam < foamCollected; ++foam) {
    result.AddProfit(Collect(tester, E::Foam));
  }
  return result;
}

/// Each hit takes one piece of the obstacle, which leaves with its last.
template <class List>
MatchProfit PieceByPieceObstacle(AutoPlayArea& tester, List& list, Position cell, E kind) {
  const auto obstacle = list.GetBlock(cell.x, cell.y);
  if (!obstacle) {
    return {};
  }
  MatchProfit result;
  if (obstacle->hp > 0) {
    --obstacle->hp;
    ++tester.m_copyChanges;
    result = Collect(tester, kind);
    if (obstacle->hp > 0) {
      return result;
    }
  }
  Remove(tester, list, obstacle, kind);
  return result;
}

/// An obstacle that a hit never changes is worth that hit.
template <class Found>
MatchProfit WhilePresent(const AutoPlayArea& tester, const Found& found, AutoPlayScoreType type) {
  return found ? Earn(tester, type) : MatchProfit{};
}

/// The side flag of a frame; none for a direction that is no side.
bool* SideOf(Frame& frame, D side) {
  switch (side) {
    case D::EDir_Up:
      return &frame.hitUp;
    case D::EDir_Right:
      return &frame.hitRight;
    case D::EDir_Down:
      return &frame.hitDown;
    case D::EDir_Left:
      return &frame.hitLeft;
    default:
      return nullptr;
  }
}

/// A charged obstacle that stays: each hit but the one that empties it is worth a hit on a target.
template <class Record>
MatchProfit ChargeObstacle(AutoPlayArea& tester, Record* record, E kind) {
  if (!record || record->hp <= 0) {
    return {};
  }
  const int before = record->hp--;
  ++tester.m_copyChanges;
  if (before == 1) {
    return {};
  }
  MatchProfit result = Earn(tester, T::HitAPowerDown);
  result.AddProfit(HitTarget(tester, kind));
  return result;
}

}  // namespace

MatchProfit AutoPlayArea::GetMachineEatScore(Position cell) {
  return HitPointObstacle(*this, Machines, cell, E::Machine, kFoamOfMachine);
}

MatchProfit AutoPlayArea::GetIceBoxEatScore(Position cell) {
  return HitPointObstacle(*this, IceBoxes, cell, E::IceBox);
}

MatchProfit AutoPlayArea::GetHardMachineEatScore(Position cell) {
  return HitPointObstacle(*this, HardMachines, cell, E::HardMachine);
}

MatchProfit AutoPlayArea::GetChocolateBigEatScore(Position cell) {
  return HitPointObstacle(*this, ChocolateBigs, cell, E::ChocolateBig);
}

MatchProfit AutoPlayArea::GetChocolateMediumEatScore(Position cell) {
  return HitPointObstacle(*this, ChocolateMediums, cell, E::ChocolateMedium);
}

MatchProfit AutoPlayArea::GetColorMachineEatScore(Position cell) {
  const auto machine = ColorMachines.GetBlock(cell.x, cell.y);
  if (!machine) {
    return {};
  }
  // The tester does not switch slots off: a machine is worth its hit, and collected at its last slot.
  const int slotsOn = machine->GetCurrentHP();
  MatchProfit result = slotsOn > 0 ? Earn(*this, T::HitAPowerDown) : MatchProfit{};
  if (slotsOn >= 2) {
    result.AddProfit(HitTarget(*this, E::ColorMachine));
    return result;
  }
  result.AddProfit(Collect(*this, E::ColorMachine));
  Remove(*this, ColorMachines, machine, E::ColorMachine);
  return result;
}

MatchProfit AutoPlayArea::GetJuiceBoxEatScore(Position cell) {
  return PieceByPieceObstacle(*this, JuiceBoxs, cell, E::JuiceBox);
}

MatchProfit AutoPlayArea::GetFruitBoxEatScore(Position cell) {
  return PieceByPieceObstacle(*this, FruitBoxs, cell, E::FruitBox);
}

MatchProfit AutoPlayArea::GetFridgeEatScore(Position cell) {
  return PieceByPieceObstacle(*this, Fridges, cell, E::Fridge);
}

MatchProfit AutoPlayArea::GetScrollPaintingEatScore(Position cell) {
  return PieceByPieceObstacle(*this, ScrollPaintings, cell, E::ScrollPainting);
}

MatchProfit AutoPlayArea::GetGrowGrassEatScore(Position cell) {
  return WhilePresent(*this, GrowGrasses.GetBlock(cell.x, cell.y), T::HitAPowerDown);
}

MatchProfit AutoPlayArea::GetBandTapeEatScore(Position cell) {
  return WhilePresent(*this, BandTapes.GetOrginalBlock(cell.x, cell.y), T::HitAPowerDown);
}

MatchProfit AutoPlayArea::GetSnowMakerEatScore(Position cell) {
  return WhilePresent(*this, SnowMakers.GetBlock(cell.x, cell.y), T::HitATarget);
}

MatchProfit AutoPlayArea::GetFlowerEatScore(Position /*cell*/) {
  return {};
}

MatchProfit AutoPlayArea::GetFrameEatScore(GridEatingItem& item) {
  const auto frame = Frames.GetBlock(item.position.x, item.position.y);
  if (!frame) {
    return {};
  }
  // A strong hit breaks a side still whole, drawn as the level would draw it.
  const bool powerful = GameUitil::IsPowerfulHitType(item.m_hitType);
  const D side = powerful ? frame->GetRandomDir(LiveDraws()) : Frame::GetDir(item.m_hitFromDir);
  if (bool* broken = SideOf(*frame, side)) {
    if (*broken) {
      return {};
    }
    *broken = true;
    ++m_copyChanges;
  }
  return PartBroken(*this, Frames, frame, E::Frame, frame->AllDirHited());
}

MatchProfit AutoPlayArea::GetPaletteEatScore(GridEatingItem& item) {
  const auto palette = Palettes.GetBlock(item.position.x, item.position.y);
  if (!palette) {
    return {};
  }
  TBlockColor color = item.m_hitByColor;
  const bool powerful = GameUitil::IsPowerfulHitType(item.m_hitType);
  if (!powerful && color == TBlockColor::None && item.m_hitType != HitType::None) {
    return {};
  }
  if (powerful || color == TBlockColor::None) {
    color = GetRandomColor();
  }
  // Blue and the super colour have no well: they fill nothing.
  const int well = static_cast<int>(color) - 1;
  if (well < 0 || well >= std::ssize(palette->hitColors) || palette->hitColors[static_cast<size_t>(well)]) {
    return {};
  }
  palette->hitColors[static_cast<size_t>(well)] = true;
  ++m_copyChanges;
  return PartBroken(*this, Palettes, palette, E::Palette, palette->CollectAllColor());
}

MatchProfit AutoPlayArea::GetFourFlowerEatScore(GridEatingItem& item) {
  const auto flower = FourFlowers.GetBlock(item.position.x, item.position.y);
  if (!flower) {
    return {};
  }
  const bool anyPetal = GameUitil::IsPowerfulHitType(item.m_hitType) ||
                        (item.m_hitByColor == TBlockColor::None && item.m_hitType == HitType::None);
  // A petal for any colour is drawn as the level would draw it.
  const TBlockColor petal = anyPetal ? flower->HitRandomColor(LiveDraws()) : item.m_hitByColor;
  if (!flower->CanHit(petal)) {
    return {};
  }
  flower->hitColors[petal] = true;
  ++m_copyChanges;
  MatchProfit result = Earn(*this, T::HitAPowerDown);
  result.AddProfit(Collect(*this, E::FourFlower));
  if (flower->CollectAllColor()) {
    Remove(*this, FourFlowers, flower, E::FourFlower);
  }
  return result;
}

MatchProfit AutoPlayArea::GetObeliskEatScore(GridEatingItem& item) {
  // Held by identity: its last hit fires a rainbow, whose hits reach the obelisk again.
  const auto obelisk = Obelisks.GetBlock(item.position.x, item.position.y);
  if (!obelisk || obelisk->hp <= 0) {
    return {};
  }
  const int before = obelisk->hp--;
  ++m_copyChanges;
  if (before != 1) {
    MatchProfit result = Earn(*this, T::HitAPowerDown);
    result.AddProfit(HitTarget(*this, E::Obelisk));
    return result;
  }
  MatchProfit result =
      GetEatAColorScore(GetMaxColor(), obelisk->point, Position::UnAvailablePos, E::None, HitType::Rainbow);
  result.AddProfit(Collect(*this, E::Obelisk));
  Remove(*this, Obelisks, obelisk, E::Obelisk);
  return result;
}

MatchProfit AutoPlayArea::GetSafeBoxEatScore(GridEatingItem& item) {
  const Position cell = item.position;
  const std::shared_ptr<SafeBox>* found = Safeboxes.target.Find(cell.ToInt());
  if (!found) {
    return {};
  }
  const std::shared_ptr<SafeBox> box = *found;
  if (box->hp > 1) {
    // A closed safe gives way only to a strong or a clearing hit.
    if (!GameUitil::IsPowerfulHitType(item.m_hitType) && !item.clearGrid) {
      return {};
    }
    --box->hp;
    ++m_copyChanges;
  } else if (box->hp == 1) {
    box->hp = 0;
    ++m_copyChanges;
  }
  MatchProfit result = Earn(*this, T::HitAPowerDown);
  if (box->hp >= 1) {
    if (box->haveGold) {
      result.AddProfit(HitTarget(*this, E::SafeBox));
    }
    return result;
  }
  if (box->haveGold) {
    result.AddProfit(Collect(*this, E::SafeBox));
  }
  Safeboxes.target.Remove(cell.ToInt());
  EmptyLayer(*this, cell, E::SafeBox);
  return result;
}

MatchProfit AutoPlayArea::GetBlueBasketEatScore(GridEatingItem& item) {
  const std::shared_ptr<BlueBasket>* basket = BlueBaskets.target.Find(item.position.ToInt());
  return ChargeObstacle(*this, basket ? basket->get() : nullptr, E::BlueBasket);
}

MatchProfit AutoPlayArea::GetCrucibleEatScore(GridEatingItem& item) {
  const std::shared_ptr<Crucible>* crucible = Crucibles.target.Find(item.position.ToInt());
  return ChargeObstacle(*this, crucible ? crucible->get() : nullptr, E::Crucible);
}

MatchProfit AutoPlayArea::GetRobotMoveScore(int gridId, int steps) {
  Position cell = GetGamePos(gridId);
  if (!HasGridDatas(cell.x, cell.y)) {
    return {};
  }
  ClearLayer(cell, E::Robot);
  ++m_copyChanges;
  MatchProfit result;
  for (; steps >= 1; --steps) {
    const Floor* floor = Floors.target.Find(cell.ToInt());
    const Position next = floor ? floor->next : Position::UnAvailablePos;
    // A road that breaks off ends the walk where it breaks.
    if (next == Position::UnAvailablePos || !Floors.target.Contains(next.ToInt()) || !HasGridDatas(next.x, next.y)) {
      break;
    }
    result.AddProfit(GetEatBlockScore(*EatBlock(next)->ClearGrid(true)));
    Floors.target.Remove(cell.ToInt());
    ClearLayer(cell, E::Floor);
    // Looked up again: the hit and the removal may have moved the floors.
    Floor* ahead = Floors.target.Find(next.ToInt());
    if (!ahead) {
      break;
    }
    ahead->last = Position::UnAvailablePos;
    const bool roadGoesOn = ahead->next != Position::UnAvailablePos;
    if (steps == 1) {
      SetGridElement(next.x, next.y, E::Robot, 1, TBlockColor::None, GameLayer::None);
      if (roadGoesOn) {
        break;
      }
    }
    if (!roadGoesOn) {
      for (const E kind : {E::Robot, E::Floor, E::Supply}) {
        ClearLayer(next, kind);
      }
      result.AddProfit(Collect(*this, E::Robot));
      break;
    }
    cell = next;
  }
  return result;
}

MatchProfit AutoPlayArea::GetLinkEatScore(Position cell) {
  MatchProfit result;
  for (const D side : {D::EDir_Up, D::EDir_Right, D::EDir_Down, D::EDir_Left}) {
    const Position next = GameLogic::GoTo(cell, side, 1);
    if (!next.IsAvailable() || !HasGridElement(next.x, next.y, E::Link)) {
      continue;
    }
    GridData& link = LayerOf(next.x, next.y, E::Link);
    const GridEatingItem* pending = LiveEating(next.x, next.y).gridEatings.Peek();
    if (!pending) {
      link.hp = 1;
      result.AddProfit(GetEatBlockScore(*EatBlock(next)));
    } else if (pending->GetElement() == E::Link && link.hp >= 1) {
      link.hp = 1;
      result.AddProfit(GetEatBlockScore(*GetFreeEatingItem()->SetEatingItem(next, E::Link)));
    }
  }
  return result;
}

MatchProfit AutoPlayArea::GetHitNotebookScore(Position cell) {
  const auto book = NoteBooks.GetBlock(cell.x, cell.y);
  if (!book) {
    return {};
  }
  --book->coverCount;
  ++m_copyChanges;
  MatchProfit result = Earn(*this, T::HitAPowerDown);
  if (book->coverCount >= 1) {
    result.AddProfit(HitTarget(*this, E::NoteBook));
    return result;
  }
  result.AddProfit(Collect(*this, E::NoteBook));
  // The book's layer stays: only its record leaves.
  std::erase(NoteBooks.books, book);
  return result;
}

MatchProfit AutoPlayArea::GetDuckMoveScore(Position cell) {
  return HasGridElement(cell.x, cell.y, E::Foam) ? GetEatBlockScore(*EatBlock(cell)) : MatchProfit{};
}

}  // namespace lh
