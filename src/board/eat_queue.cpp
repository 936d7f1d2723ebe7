// The eat items: how a hit is prepared, described and queued on a cell's eat stacks.

#include <algorithm>

#include "board/eat_support.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using Item = GameArea::GridEatingItem;

/// A snow maker's eat is long when it is hit for the last time.
constexpr int kSnowMakerLongHitCount = 2;
// These two values apply only while a snow maker is found at the struck cell; SetEatingItem takes
// every other duration from GameUitil::GetEatDuration.
constexpr float kSnowMakerLongSeconds = 1.0f;
constexpr float kSnowMakerShortSeconds = 0.3f;

// Counts the false entries of hitColors. With five colours of which three are hit the result is 2;
// with all of them hit it is 0.
int MissingColors(const Palette& palette) {
  return static_cast<int>(std::count(palette.hitColors.begin(), palette.hitColors.end(), false));
}

/// Whether the tile lets the hit through to what lies under it.
bool PassesUnderTile(const GameBlock& tile, HitType hitType) {
  // Start asks this through StartOnTile before anything is queued. A true answer leaves the tile
  // alone and sends a fresh hit to the same cell.
  switch (tile.element) {
    case E::Fruit:
    case E::Chess:
      return hitType != HitType::EatSelf;
    case E::FillColorBottle:
      // At hp 2 the bottle lets a hit through, except a side match, which is queued on the bottle
      // itself.
      return tile.hp == 2 && hitType != HitType::SideMatch;
    case E::CandyBox:
      return tile.hp == 2;
    default:
      return false;
  }
}

}  // namespace

// Only the board pointer is set here. The other fields get their values from SetEatingItem, so an
// item must go through one of its two forms before the chained setters are called.
GameArea::GridEatingItem* GameArea::GetFreeEatingItem() {
  GridEatingItem* item = m_pools->eatingItems.Take([] { return std::make_unique<GridEatingItem>(); });
  item->m_area = this;
  return item;
}

GameArea& Item::Area() const {
  return *m_area;
}

// Assigning a fresh item wipes m_area as well, so it is saved first and put back. Without that,
// the next call of Area() would have no board to return.
void Item::ResetFields(Position pos) {
  GameArea* area = m_area;
  *this = GridEatingItem();
  m_area = area;
  position = pos;
}

void Item::Reset() {
  ResetFields(Position::UnAvailablePos);
}

// The position and m_element must be set before the duration is worked out, because EatHp finds
// the obstacle through both of them.
Item* Item::SetEatingItem(Position pos, GameElements element) {
  ResetFields(pos);
  m_element = element;
  m_processOnce = GameUitil::OnlyProcessOnce(element);
  if (element == E::SnowMaker) {
    if (const auto snowMaker = Area().SnowMakers.GetBlock(pos.x, pos.y)) {
      // A hitCount of 2 gives 1.0 second and any other count gives 0.3. The early return keeps
      // GetEatDuration from replacing the value.
      m_animDuration = snowMaker->hitCount == kSnowMakerLongHitCount ? kSnowMakerLongSeconds : kSnowMakerShortSeconds;
      return this;
    }
  }
  m_animDuration = GameUitil::GetEatDuration(element, EatHp());
  return this;
}

Item* Item::SetEatingItem(Position pos, GameBlock* block) {
  ResetFields(pos);
  m_block = block;
  m_element = block->element;
  m_processOnce = GameUitil::OnlyProcessOnce(m_element);
  m_animDuration = GameUitil::GetEatDuration(m_element, block->hp);
  return this;
}

// The result serves only to pick a duration in SetEatingItem; nothing is lowered here. An obstacle
// that is not found counts as 1, as do the kinds without a case.
int Item::EatHp() const {
  const GameArea& area = Area();
  const int x = position.x;
  const int y = position.y;
  switch (m_element) {
    case E::Palette: {
      const auto palette = area.Palettes.GetBlock(x, y);
      return palette ? MissingColors(*palette) : 1;
    }
    case E::Frame: {
      const auto frame = area.Frames.GetBlock(x, y);
      return frame ? frame->GetCurrentHP() : 1;
    }
    case E::FourFlower: {
      const auto flower = area.FourFlowers.GetBlock(x, y);
      return flower ? flower->GetCurrentHP() : 1;
    }
    case E::Obelisk: {
      const auto obelisk = area.Obelisks.GetBlock(x, y);
      return obelisk ? obelisk->hp : 1;
    }
    case E::Candle:
      return area.GetGridElementHp(x, y, E::Candle);
    case E::ExplodeBox: {
      const auto box = area.ExplodeBoxs.GetBlock(x, y);
      if (!box) {
        return 1;
      }
      // Hits waiting on the stack of the box's anchor cell are subtracted first, then this one.
      // With 3 points left and 2 hits queued, 3 - 2 - 1 = 0 gives 1; with 1 queued, the remainder
      // of 1 gives 2.
      const int queued = area.GetGridEating(box->point.x, box->point.y).gridEatings.Count();
      // This hit takes the last colour.
      return box->GetCurrentHp() - queued - 1 == 0 ? 1 : 2;
    }
    default:
      return 1;
  }
}

// The hit type is written to the tile as well as to the item, since IsFlyBombCandidate reads it
// from the tile. An item for a layer has no tile to mark.
Item* Item::HitBy(HitType hitType) {
  m_hitType = hitType;
  if (m_block) {
    m_block->hitBy = hitType;
  }
  return this;
}

Item* Item::Dely(float seconds) {
  m_dely = seconds;
  return this;
}

Item* Item::GenCarpet(bool value) {
  needGenCarpet = value;
  return this;
}

Item* Item::ClearGrid(bool value) {
  clearGrid = value;
  return this;
}

Item* Item::HitDir(TDirection dir) {
  m_hitFromDir = dir;
  return this;
}

Item* Item::HitByColor(TBlockColor color) {
  m_hitByColor = color;
  return this;
}

Item* Item::OnCompleteStart(Completion callback) {
  m_onCompleteStart = std::move(callback);
  return this;
}

Item* Item::OnCompleteEnd(Completion callback) {
  m_onCompleteEnd = std::move(callback);
  return this;
}

// Must be the last call of the chain: the times and the acceptance test use what the setters
// stored. At CurTime 10 with a delay of 0.3 and a duration of 0.5, the hit starts at 10.3 and ends
// at 10.8. The item may already be back in the pool when this returns, so a caller must not touch
// it afterwards.
void Item::Start() {
  if (IsInColorFlight()) {
    Area().MakeEatingItemFree(this);
    return;
  }
  m_startTime = Area().CurTime + m_dely;
  m_animStartTime = m_startTime;
  m_endTime = m_startTime + m_animDuration;
  if (GameUitil::IsGridElement(m_element)) {
    // A layer that is gone or refuses the hit ends it here: nothing is pushed, and neither
    // completion callback is called.
    if (!Area().HasGridElement(position.x, position.y, m_element) || !AcceptedByLayer()) {
      Area().MakeEatingItemFree(this);
      return;
    }
    PushOnLayerStack();
  } else if (m_block) {
    StartOnTile();
  } else {
    StartOnNothing(m_element != E::None);
  }
}

bool Item::IsInColorFlight() const {
  return Area().changeAgileUsingPosList.Contains(position);
}

bool Item::AcceptedByLayer() const {
  GameArea& area = Area();
  const int x = position.x;
  const int y = position.y;
  const bool powerful = GameUitil::IsPowerfulHitType(m_hitType);
  switch (m_element) {
    case E::Stone: {
      const TBlockColor stoneColor = area.GetGridElementColor(x, y, E::Stone);
      // A stone without a colour takes any hit. A coloured one needs the matching colour, unless
      // the hit is powerful or clears the grid.
      return powerful || clearGrid || stoneColor == TBlockColor::None || stoneColor == m_hitByColor;
    }
    case E::HardIce:
    case E::SafeBox:
      // With 2 or more points left only a powerful or clearing hit counts; at the last point any
      // hit does.
      return powerful || clearGrid || area.GetGridElementHp(x, y, m_element) < 2;
    case E::Frame: {
      const auto frame = area.Frames.GetBlock(x, y);
      return powerful || (frame && !frame->HadHitDir(m_hitFromDir));
    }
    case E::FourFlower: {
      const auto flower = area.FourFlowers.GetBlock(x, y);
      return powerful || clearGrid || (flower && flower->CanHit(m_hitByColor));
    }
    case E::ColorMachine: {
      const auto machine = area.ColorMachines.GetBlock(x, y);
      return powerful || (machine && machine->CanHit(m_hitByColor));
    }
    case E::LampSocket: {
      const auto socket = area.LampSockets.GetBlock(x, y);
      return powerful || (socket && socket->CanHit(m_hitByColor));
    }
    case E::ScrollPainting: {
      const auto painting = area.ScrollPaintings.GetBlock(x, y);
      return powerful || (painting && !painting->cover);
    }
    case E::Fridge: {
      const auto fridge = area.Fridges.GetBlock(x, y);
      return powerful || (fridge && !fridge->cover);
    }
    case E::HardTiles:
      return powerful;
    case E::ExplodeBox: {
      const auto box = area.ExplodeBoxs.GetBlock(x, y);
      // Only side matches can be refused. PushOnLayerStack notes their colour in usingColor, so a
      // second side match of a colour still noted there is turned away.
      return m_hitType != HitType::SideMatch || !box || !eating::Contains(box->usingColor, m_hitByColor);
    }
    default:
      return true;
  }
}

void Item::PushOnLayerStack() {
  GameArea& area = Area();
  const int x = position.x;
  const int y = position.y;
  if (m_element == E::JuiceBox) {
    if (const auto box = area.JuiceBoxs.GetBlock(x, y)) {
      box->hitPos.push_back(position);
    }
  }
  if (m_element == E::CupsBox) {
    if (const auto box = area.CupsBoxs.GetBlock(x, y)) {
      box->hitPos.push_back(position);
    }
  }
  GridEating::Stack& stack = area.GetGridEating(x, y).gridEatings;
  if (m_element == E::ExplodeBox) {
    const auto box = area.ExplodeBoxs.GetBlock(x, y);
    if (box && m_hitType == HitType::SideMatch) {
      box->usingColor.push_back(m_hitByColor);
    }
    // A later blast of the box stays under the hit that is due before it.
    if (!stack.empty() && m_dely > stack.Peek()->m_dely) {
      // With a delay of 0.2 on top and 0.5 coming in, the top is lifted, 0.5 is pushed and 0.2
      // goes back, so Peek still shows the hit that is due first.
      GridEatingItem* earlier = stack.Pop();
      stack.Push(this);
      stack.Push(earlier);
      return;
    }
  }
  stack.Push(this);
}

// Nothing is queued here; at most the carpet is laid before the item goes back to the pool. With
// anyCell an existing cell is enough, otherwise the ground must be empty but for rope and carpet.
void Item::StartOnNothing(bool anyCell) {
  GameArea& area = Area();
  const int x = position.x;
  const int y = position.y;
  const bool onBoard = position.IsAvailable();
  const bool canLay = anyCell ? onBoard && area.HasGridDatas(x, y) : onBoard && area.IsEmptyGridExcptionCarpet(x, y);
  if (canLay && needGenCarpet) {
    LayCarpet();
  }
  area.MakeEatingItemFree(this);
}

void Item::LayCarpet() {
  const float delay = m_dely + m_animDuration;
  needGenCarpet = Area().GenCarpet(position.x, position.y, delay);
  if (!eating::Controller()) {
    return;
  }
  // The cell is copied because the item is back in the pool long before the timer fires. The
  // controller is asked for again then, as the level may have ended in between.
  const Position cell = position;
  Timer::AddDelayFunc(delay, [cell] {
    if (GameLogic* logic = eating::Controller()) {
      logic->RefreshCarpetSprite(cell.x, cell.y, true, true);
    }
  });
}

void Item::StartOnTile() {
  if (PassesUnderTile(*m_block, m_hitType)) {
    PassUnderTile();
    return;
  }
  GameArea& area = Area();
  area.GetGridEating(position.x, position.y).blockEatings.Push(this);
  m_block->Eat();
  // The hp is read after Eat(), so a tile with more than one point at that moment lays no carpet
  // yet. An ice cage lays none at any hp.
  if (needGenCarpet && m_block->hp <= 1 && m_block->element != E::IceCage) {
    needGenCarpet = area.GenCarpet(position.x, position.y, m_dely + m_animDuration);
  }
}

void Item::PassUnderTile() {
  // The pool may lend this very item again: keep what the new hit takes over first.
  GameArea& area = Area();
  const Position cell = position;
  const HitType hitType = m_hitType;
  const float delay = m_dely;
  const bool carpet = needGenCarpet;
  const bool clearing = clearGrid;
  area.MakeEatingItemFree(this);
  // Only the type, the delay and the two flags travel on. Hit direction, hit colour and completion
  // callbacks stay behind with the old item.
  area.EatBlock(cell, true)->HitBy(hitType)->Dely(delay)->GenCarpet(carpet)->ClearGrid(clearing)->Start();
}

void Item::CompleteStart() {
  // The callback is copied before it runs, so it stays alive even if it resets or reuses this item
  // and thereby replaces the stored one.
  const Completion callback = m_onCompleteStart;
  if (callback) {
    callback(this);
  }
}

void Item::CompleteEnd() {
  // Listeners are told before the item's own callback runs, while m_element still surely names the
  // element that was hit.
  if (GameLogic* logic = eating::Controller(); logic && !logic->OnHittingSome.IsEmpty()) {
    logic->OnHittingSome.Raise(m_element);
  }
  const Completion callback = m_onCompleteEnd;
  if (callback) {
    callback(this);
  }
}

// Acts only when the hp passed in is 0. Breaking the ice is what hits the note book under it, and
// the cell is redrawn afterwards so that the view shows the result of that hit.
void Item::GridEatStartTrigger(int hp) {
  if (hp != 0) {
    return;
  }
  GameArea& area = Area();
  if (m_element == E::Link) {
    area.ProcessLinkEat(position);
  } else if (m_element == E::Ice) {
    area.NoteBooks.HitBlock(position.x, position.y);
    if (GameLogic* logic = eating::Controller()) {
      logic->ProcessGridSprites(position.x, position.y);
    }
  }
}

// The duck moves on at the end of its hit, unlike links and ice, which react at the start.
void Item::GridEatEndTrigger(int hp) {
  if (hp == 0 && m_element == E::Duck) {
    Area().ProcessDuckMove(position);
  }
}

}  // namespace lh
