// What a hit on a cell meets, and the hit points and carpet of the cell's layers.

#include <algorithm>
#include <optional>
#include <string>

#include "board/eat_support.h"
#include "board/first_grid_element.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "platform/core/log.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using E = GameElements;
using Item = GameArea::GridEatingItem;

/// What a hit at a cell is to eat: an element (or a tile) and where its eat is queued.
struct HitTarget {
  E element = E::None;
  Position position;
  GameBlock* tile = nullptr;
};

/// Where a layer element is found, and whether the hit may reach it there.
struct LayerRule {
  E element;
  /// Answers None for a cell where the element must not be hit now.
  E (*decide)(GameArea& area, Position cell);
};

/// The obstacles kept in stage lists: the cell the hit is queued at when one covers the cell.
struct ListRule {
  E element;
  std::optional<Position> (*find)(GameArea& area, Position cell);
};

template <E Element>
E Plainly(GameArea& /*area*/, Position /*cell*/) {
  return Element;
}

/// A duck or foam that is making a duck right now takes no hit.
template <E Element>
E UnlessDuckIsBorn(GameArea& area, Position cell) {
  return area.m_processGenDuckPos.Contains(cell.ToInt()) ? E::None : Element;
}

E RobotUnlessWalking(GameArea& area, Position cell) {
  return area.m_robotMovingRoads.Contains(cell) ? E::None : E::Robot;
}

/// The end of the step asks which flowers and susliks were hit in it.
template <E Element, GameArea::PositionSet GameArea::*HitList>
E RecordedInStep(GameArea& area, Position cell) {
  if (area.m_stepChange) {
    (area.*HitList).Add(cell);
  }
  return Element;
}

/// The anchor of the obstacle of the list that covers the cell.
template <auto List>
std::optional<Position> AtAnchor(GameArea& area, Position cell) {
  const auto obstacle = (area.*List).GetBlock(cell.x, cell.y);
  return obstacle ? std::optional(obstacle->point) : std::nullopt;
}

template <auto List>
std::optional<Position> AtCell(GameArea& area, Position cell) {
  return (area.*List).InRange(cell.x, cell.y) ? std::optional(cell) : std::nullopt;
}

/// A box takes one hit per cell until its turn: a cell already hit yields a hit on nothing.
template <auto List>
std::optional<Position> AtCellNotHitYet(GameArea& area, Position cell) {
  const auto box = (area.*List).GetBlock(cell.x, cell.y);
  if (!box) {
    return std::nullopt;
  }
  return eating::Contains(box->hitPos, cell) ? Position::UnAvailablePos : cell;
}

std::optional<Position> AtFirstTapeSegment(GameArea& area, Position cell) {
  const auto tape = area.BandTapes.GetOrginalBlock(cell.x, cell.y);
  return tape ? std::optional(tape->point) : std::nullopt;
}

// What lies over the tile, topmost first.
constexpr LayerRule kOverTile[] = {
    {E::Duck, UnlessDuckIsBorn<E::Duck>},
    {E::Foam, UnlessDuckIsBorn<E::Foam>},
    {E::HardTiles, Plainly<E::HardTiles>},
    {E::Robot, RobotUnlessWalking},
    {E::Flower, RecordedInStep<E::Flower, &GameArea::flowerHitedList>},
    {E::Cage, Plainly<E::Cage>},
    {E::Stone, Plainly<E::Stone>},
    {E::GlassBox, Plainly<E::GlassBox>},
};

constexpr LayerRule kBeforeLists[] = {
    {E::SpBox, Plainly<E::SpBox>},
    {E::Candle, Plainly<E::Candle>},
    {E::Cream, Plainly<E::Cream>},
    {E::SnowMaker, Plainly<E::SnowMaker>},
    {E::Susliks, RecordedInStep<E::Susliks, &GameArea::susliksHitedList>},
    {E::Link, Plainly<E::Link>},
};

constexpr ListRule kLists[] = {
    {E::Machine, AtAnchor<&GameArea::Machines>},
    {E::IceBox, AtAnchor<&GameArea::IceBoxes>},
    {E::HardMachine, AtAnchor<&GameArea::HardMachines>},
    {E::ColorMachine, AtAnchor<&GameArea::ColorMachines>},
    {E::LampSocket, AtAnchor<&GameArea::LampSockets>},
    {E::JuiceBox, AtCellNotHitYet<&GameArea::JuiceBoxs>},
    {E::CupsBox, AtCellNotHitYet<&GameArea::CupsBoxs>},
    {E::FruitBox, AtAnchor<&GameArea::FruitBoxs>},
    {E::Fridge, AtAnchor<&GameArea::Fridges>},
    {E::ScrollPainting, AtAnchor<&GameArea::ScrollPaintings>},
    {E::Frame, AtAnchor<&GameArea::Frames>},
    {E::Obelisk, AtAnchor<&GameArea::Obelisks>},
};

constexpr LayerRule kAfterLists[] = {
    {E::Palette, Plainly<E::Palette>},
    {E::FourFlower, Plainly<E::FourFlower>},
    {E::SafeBox, Plainly<E::SafeBox>},
    {E::BlueBasket, Plainly<E::BlueBasket>},
};

constexpr ListRule kChocolates[] = {
    {E::ChocolateBig, AtAnchor<&GameArea::ChocolateBigs>},
    {E::ChocolateMedium, AtAnchor<&GameArea::ChocolateMediums>},
};

constexpr LayerRule kChocolateSmall[] = {{E::ChocolateSmall, Plainly<E::ChocolateSmall>}};

constexpr ListRule kLastLists[] = {
    {E::BandTape, AtFirstTapeSegment},
    {E::ExplodeBox, AtAnchor<&GameArea::ExplodeBoxs>},
};

constexpr LayerRule kOverTheGround[] = {
    {E::Crucible, Plainly<E::Crucible>},
    {E::Pudding, Plainly<E::Pudding>},
};

constexpr LayerRule kUnderTile[] = {
    {E::UnderCream, Plainly<E::UnderCream>},
    {E::Ice, Plainly<E::Ice>},
    {E::HardIce, Plainly<E::HardIce>},
};

template <const auto& Rules>
constexpr auto kKindsOf = rules::KindsOf(Rules, &LayerRule::element);

/// The first layer element of the rules that the cell holds.
template <const auto& Rules>
std::optional<HitTarget> FirstLayer(GameArea& area, Position cell) {
  const E held = FirstGridElement<kKindsOf<Rules>>(area, cell.x, cell.y);
  if (held == E::None) {
    return std::nullopt;
  }
  const LayerRule& rule = *std::ranges::find(Rules, held, &LayerRule::element);
  return HitTarget{rule.decide(area, cell), cell};
}

/// The first obstacle of the lists that covers the cell. A list rule that answers no cell yields a hit on nothing.
template <size_t N>
std::optional<HitTarget> FirstInList(GameArea& area, Position cell, const ListRule (&rules)[N]) {
  if (!area.HasGridDatas(cell.x, cell.y)) {
    return std::nullopt;
  }
  for (const ListRule& rule : rules) {
    if (const std::optional<Position> at = rule.find(area, cell)) {
      return *at == Position::UnAvailablePos ? HitTarget{E::None, cell} : HitTarget{rule.element, *at};
    }
  }
  return std::nullopt;
}

std::optional<HitTarget> GrowGrassAt(GameArea& area, Position cell) {
  return FirstInList(area, cell, {ListRule{E::GrowGrass, AtCell<&GameArea::GrowGrasses>}});
}

std::optional<HitTarget> TileAt(GameArea& area, Position cell, bool isFruit) {
  GameBlock* tile = isFruit ? nullptr : area.m_blocks[cell.x][cell.y].Get();
  if (!tile || (tile->m_state != BlockState::Normal && tile->m_state != BlockState::MovingEnd)) {
    return std::nullopt;
  }
  return HitTarget{tile->element, cell, tile};
}

/// The topmost thing at the cell that can take the hit; nothing when there is none.
HitTarget WhatTheHitMeets(GameArea& area, Position cell, bool isFruit) {
  std::optional<HitTarget> found = FirstLayer<kOverTile>(area, cell);
  if (!found)
    found = GrowGrassAt(area, cell);
  if (!found)
    found = FirstLayer<kBeforeLists>(area, cell);
  if (!found)
    found = FirstInList(area, cell, kLists);
  if (!found)
    found = FirstLayer<kAfterLists>(area, cell);
  if (!found)
    found = FirstInList(area, cell, kChocolates);
  if (!found)
    found = FirstLayer<kChocolateSmall>(area, cell);
  if (!found)
    found = FirstInList(area, cell, kLastLists);
  if (!found)
    found = FirstLayer<kOverTheGround>(area, cell);
  if (!found)
    found = TileAt(area, cell, isFruit);
  if (!found)
    found = FirstLayer<kUnderTile>(area, cell);
  return found.value_or(HitTarget{E::None, cell});
}

/// A hit on an element whose eat is queued already, and may be eaten only once at a time, is swallowed.
bool IsSwallowed(const GameArea& area, const HitTarget& target) {
  const GameArea::GridEating& stacks = area.GetGridEating(target.position.x, target.position.y);
  for (const GameArea::GridEating::Stack* stack : {&stacks.gridEatings, &stacks.blockEatings}) {
    const Item* top = stack->Peek();
    if (top && top->m_processOnce && top->m_element == target.element) {
      return true;
    }
  }
  return false;
}

}  // namespace

GameArea::GridEatingItem* GameArea::EatBlock(int x, int y, bool isFruit) {
  const Position cell(x, y);
  HitTarget target{E::None, cell};
  const bool covered = cell.IsAvailable() && Curtains.InRange(x, y);
  if (cell.IsAvailable() && !covered) {
    target = WhatTheHitMeets(*this, cell, isFruit);
    if (target.element != E::None && IsSwallowed(*this, target)) {
      target = HitTarget{E::None, cell};
    }
  }
  GridEatingItem* item = GetFreeEatingItem();
  return target.tile ? item->SetEatingItem(target.position, target.tile)
                     : item->SetEatingItem(target.position, target.element);
}

bool GameArea::GenCarpet(int x, int y, float delay) {
  const bool exists = HasGridDatas(x, y);
  if (!exists || HasGridElement(x, y, E::Carpet)) {
    if (!exists) {
      Log::Error("Stage" + std::to_string(StageNum) + "GenCarpet:" + std::to_string(x) + ":" + std::to_string(y));
    }
    return false;
  }
  const GameBlock* tile = m_blocks[x][y].Get();
  if ((tile && tile->element == E::Hat) || HasGridElement(x, y, E::SnowMaker)) {
    return false;
  }
  GridData* carpet = eating::LayerOf(*this, x, y, E::Carpet);
  if (!carpet) {
    return false;
  }
  *carpet = GridData{E::Carpet, TBlockColor::None, 1};
  if (GameLogic* logic = eating::Controller()) {
    logic->AddCollect(x, y, E::Carpet, TBlockColor::None, delay);
  }
  GameAudioManager::PlaySound("sound_carpet");
  return true;
}

int GameArea::GetGridElementHp(int x, int y, GameElements element) const {
  const GridData* layer = eating::LayerOf(*this, x, y, element);
  return layer ? layer->hp : 0;
}

bool GameArea::ReduceGridElementHp(int x, int y, GameElements element) {
  GridData* layer = eating::LayerOf(*this, x, y, element);
  if (!layer || !HasGridElement(x, y, element) || layer->hp <= 0) {
    return false;
  }
  --layer->hp;
  if (layer->hp < 1) {
    layer->element = E::None;
  }
  return true;
}

}  // namespace lh
