// The layer stack of a cell in the frame: hits on the cell's layers and on the anchors of obstacles.

#include <algorithm>
#include <string>

#include "board/eat_support.h"
#include "board/eat_views.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "elements/layer_item.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "level_ui/ui_game_right.h"
#include "platform/scene/node.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using Item = GameArea::GridEatingItem;

constexpr int kRobotPowerCap = 4;
constexpr int kRobotSoundCap = 3;
constexpr int kRobotItemWalk = 2;
// Hit points given to the eat effect of a counted ChocolateSmall, in place of the 1 it really has
// at that moment.
constexpr int kChocolateEatEffectHp = 3;
constexpr Vec3 kCandleHideEffectOffset{0, 0.45f, 0};

/// The entry of a kind kept by cell, or null.
template <class Records>
auto* EntryAt(Records& records, Position cell) {
  auto* found = records.target.Find(cell.ToInt());
  return found ? found->get() : nullptr;
}

/// Takes one hit point from the layer, leaving its element for the end phase; the hit points left.
int LowerLayerHp(GameArea& area, Position cell, E element) {
  GridData* layer = eating::LayerOf(area, cell.x, cell.y, element);
  if (!layer) {
    return 0;
  }
  if (layer->hp > 0) {
    --layer->hp;
  }
  return layer->hp;
}

// A duck that cannot move is treated like a plain layer: its last hit point may count towards a
// target, the eat effect plays if it did not, and the hit completes at once when nothing is left.
// A duck that moves loses its hit point without counting here and plays its hiding clip instead.
void StartDuck(GameArea& area, Item& item, Position cell) {
  bool sameCell = false;
  const bool moves = area.CheckAndSetDuckMovePos(cell, sameCell);
  // Read before the layer is lowered: the count and the effect below need the value from before
  // this hit.
  const int hp = area.GetGridElementHp(cell.x, cell.y, E::Duck);
  if (!moves) {
    const bool counted =
        hp == 1 && eating::CountsCollect(cell.x, cell.y, E::Duck, TBlockColor::None, eating::kStaggeredFlights);
    if (!counted) {
      eating::PlayEatEffect(E::Duck, cell.x, cell.y, hp, TBlockColor::None);
    }
    if (hp > 0) {
      LowerLayerHp(area, cell, E::Duck);
      eating::RedrawLayers(cell.x, cell.y);
    }
    if (area.GetGridElementHp(cell.x, cell.y, E::Duck) < 1) {
      item.EatCompleteNow();
    }
    return;
  }
  if (hp <= 0) {
    return;
  }
  LowerLayerHp(area, cell, E::Duck);
  if (const Ref<LayerItem> view = eating::LayerView(cell, E::Duck)) {
    GameAudioManager::PlaySound("sound_duckmove");
    view->PlayAnimation("DuckHide", [cell, sameCell] {
      // The old cell is redrawn only after the hiding clip, and not at all if the duck stays in
      // its cell.
      if (!sameCell) {
        eating::RedrawLayers(cell.x, cell.y);
      }
    });
  }
}

/// The floors of the robot's road glow, and the supply at its end.
void LightRobotRoad(const GameArea& area, Position cell) {
  const std::vector<Position> road = area.GetRobotRoads(cell);
  for (const Position step : road) {
    if (const Ref<LayerItem> floor = eating::LayerView(step, E::Floor)) {
      floor->PlayAnimation("FloorGlowShow");
    }
  }
  // The supply lights up only when the last step of the road has a floor view as well.
  if (road.empty() || !eating::LayerView(road.back(), E::Floor)) {
    return;
  }
  if (const Ref<LayerItem> supply = eating::LayerView(road.back(), E::Supply)) {
    supply->PlayAnimation("SupplyGlowShow");
  }
}

/// Each hit charges the robot for a longer walk at the end of the step.
void StartRobot(GameArea& area, const Item& item, Position cell) {
  const int key = cell.ToInt();
  const int powerful = GameUitil::IsPowerfulHitType(item.m_hitType) ? 1 : 0;
  // Contains has to be asked before the index operator, which may add the entry; afterwards a
  // first hit would look like a repeated one and the road would stay dark.
  const bool charging = area.m_needMoveRobots.Contains(key);
  int& power = area.m_needMoveRobots[key];
  // A plain hit adds 1 and a powerful one 2, up to 4. From 0, a plain hit gives 1, a powerful one
  // then 3, and another powerful one 4 instead of 5. The sound number stops at 3, so powers 3 and
  // 4 share sound_robotmove3.
  power = std::min(power + 1 + powerful, kRobotPowerCap);
  if (!charging) {
    LightRobotRoad(area, cell);
  }
  eating::PlaySkin1Sound("sound_robotmove" + std::to_string(std::min(power, kRobotSoundCap)));
  if (const Ref<LayerItem> robot = eating::LayerView(cell, E::Robot)) {
    robot->PlayAnimation("RobotOn");
  }
  eating::RedrawLayers(cell.x, cell.y);
}

// The hiding is played on a pooled copy with its Item and Close parts switched off, so the layer's
// own view can be redrawn meanwhile. The callback holds the copy until the tween ends and then
// gives it back to the pool.
void HideSusliks(Position cell) {
  const Ref<Node> hiding = eating::TakeFromStatePool(GameUitil::GetElementPrefabName(E::Susliks));
  GameLogic* logic = eating::Controller();
  if (!hiding || !logic) {
    return;
  }
  for (const char* part : {"Item", "Close"}) {
    if (const Ref<Node> child = hiding->Find(part)) {
      child->SetActive(false);
    }
  }
  if (const Ref<Node> anchor = logic->GetBackTrans(cell)) {
    hiding->SetWorldPosition(anchor->WorldPosition());
  }
  eating::PlayTween("Susliks_Hide", hiding, [hiding] { eating::DisposeFromStatePool(hiding); });
}

void StartSusliks(GameArea& area, Position cell) {
  // Tested before the hit point is taken, so 1 means the last hit. Earlier hits only lower the
  // layer and redraw it.
  if (area.GetGridElementHp(cell.x, cell.y, E::Susliks) == 1) {
    eating::PlayEatEffect(E::Susliks, cell.x, cell.y, 1, TBlockColor::None);
    HideSusliks(cell);
    eating::CountsCollect(cell.x, cell.y, E::Susliks, TBlockColor::None, eating::kStaggeredFlights);
  }
  if (GridData* layer = eating::LayerOf(area, cell.x, cell.y, E::Susliks)) {
    --layer->hp;
  }
  eating::RedrawLayers(cell.x, cell.y);
}

// Only the picture goes here. The layer keeps its element with zero hit points until EndCandle
// collects and clears it.
void HideCandle(Position cell) {
  const Ref<LayerItem> view = eating::LayerView(cell, E::Candle);
  const Ref<Node> node = view ? view->GetNode() : Ref<Node>();
  if (!node) {
    return;
  }
  eating::PlayTween("Candle_Hide", node);
  eating::PlayEffectOn(node->Find("Bg"), "Effect_CandleHide", kCandleHideEffectOffset, eating::kUnscaled);
}

/// A candle's last hit point goes only once a candle has been eaten on the board.
void StartCandle(GameArea& area, Position cell) {
  // With 2 hit points a candle always passes this test, drops to 1 and may trigger EatCandle. With
  // 1 it ignores hits until hasAteCandle is set; after that it drops to 0 and hides.
  if (area.GetGridElementHp(cell.x, cell.y, E::Candle) <= 1 && !area.hasAteCandle) {
    return;
  }
  if (LowerLayerHp(area, cell, E::Candle) == 1 && area.CanEatCandle()) {
    area.EatCandle();
  }
  if (area.GetGridElementHp(cell.x, cell.y, E::Candle) != 0) {
    eating::RedrawLayers(cell.x, cell.y);
  } else {
    HideCandle(cell);
  }
}

void StartGlassBox(GameArea& area, Item& item, Position cell) {
  const int hp = area.GetGridElementHp(cell.x, cell.y, E::GlassBox);
  // Membership in GlassBoxes is what makes the box count only once: the cell is removed along with
  // the count, so a repeated hit at 1 would find nothing to collect.
  if (hp == 1 && area.GlassBoxes.Contains(cell.ToInt())) {
    eating::CountsCollect(cell.x, cell.y, E::GlassBox, TBlockColor::None, eating::kStaggeredFlights);
    eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(E::GlassBox, 0));
    area.GlassBoxes.Remove(cell.ToInt());
  }
  eating::PlayEatEffect(E::GlassBox, cell.x, cell.y, hp, TBlockColor::None);
  if (hp > 0) {
    LowerLayerHp(area, cell, E::GlassBox);
    eating::RedrawLayers(cell.x, cell.y);
  }
  // The trigger gets the hit points left after this hit, so it must come after the layer is
  // lowered.
  item.GridEatStartTrigger(area.GetGridElementHp(cell.x, cell.y, E::GlassBox));
}

/// A hit spreading obstacle does not spread at the end of this step.
void StopSpreading(GameArea& area, E element) {
  if (element == E::Pudding) {
    area.needPudding = false;
  } else if (element == E::UnderCream) {
    area.needGrowUnderCream = false;
  } else if (element == E::Cream) {
    area.needGrowCream = false;
  }
}

/// The view that lies under the layer and must not be redrawn with it.
std::vector<E> LeftAloneWhenRedrawn(E element) {
  if (element == E::Foam) {
    return {E::Duck};
  }
  if (element == E::Ice) {
    return {E::NoteBook};
  }
  return {};
}

// The path for layers without rules of their own. On the last hit point the layer is offered to
// the targets; if it does not count, or has more hit points left, the ordinary eat effect plays. A
// layer with 2 hit points therefore shows its effect now, drops to 1 and can count on the next
// hit.
void StartPlainLayer(GameArea& area, Item& item, Position cell) {
  const E element = item.m_element;
  const GridData* layer = eating::LayerOf(area, cell.x, cell.y, element);
  // Hit points and colour are copied before the layer is lowered, because the effects below show
  // the state the hit met. A cell without the layer gives 0 and no colour, and then nothing is
  // lowered.
  const int hp = layer ? layer->hp : 0;
  const TBlockColor color = layer ? layer->color : TBlockColor::None;
  const bool counted = hp == 1 && eating::CountsCollect(cell.x, cell.y, element, color, eating::kStaggeredFlights);
  // A counted layer normally gets no eat effect here; ChocolateSmall is the exception.
  if (counted && element == E::ChocolateSmall) {
    eating::PlayEatEffect(E::ChocolateSmall, cell.x, cell.y, kChocolateEatEffectHp, TBlockColor::None);
  }
  if (!counted) {
    eating::PlayEatEffect(element, cell.x, cell.y, hp, color);
  }
  StopSpreading(area, element);
  if (hp > 0) {
    LowerLayerHp(area, cell, element);
    eating::RedrawLayers(cell.x, cell.y, LeftAloneWhenRedrawn(element));
  }
  item.GridEatStartTrigger(area.GetGridElementHp(cell.x, cell.y, element));
}

// Picks the start phase by the element recorded in the hit, not by what now lies on top of the
// cell. Obstacles with a manager get the cell's coordinates plus whatever they need of the hit. A
// new obstacle with its own start also needs a look at EndLayerEat, where a missing case falls
// through to the plain end.
void StartLayerEat(GameArea& area, Item& item, Position cell) {
  const int x = cell.x;
  const int y = cell.y;
  const HitType hit = item.m_hitType;
  const TBlockColor color = item.m_hitByColor;
  switch (item.m_element) {
    case E::Duck:
      return StartDuck(area, item, cell);
    case E::Machine:
      return area.Machines.EatBlockStart(x, y);
    case E::Palette:
      return area.Palettes.EatBlockStart(x, y, hit, color);
    case E::Frame:
      return area.Frames.EatBlockStart(x, y, item.m_hitFromDir, hit);
    case E::FourFlower:
      return area.FourFlowers.EatBlockStart(x, y, hit, color, item.clearGrid);
    case E::Obelisk:
      return area.Obelisks.EatBlockStart(x, y);
    case E::Robot:
      return StartRobot(area, item, cell);
    case E::JuiceBox:
      return area.JuiceBoxs.EatBlockStart(x, y);
    case E::Susliks:
      return StartSusliks(area, cell);
    case E::SnowMaker:
      return area.SnowMakers.EatBlockStart(x, y);
    case E::Candle:
      return StartCandle(area, cell);
    case E::GrowGrass:
      return area.GrowGrasses.EatBlockStart(x, y);
    case E::ChocolateBig:
      return area.ChocolateBigs.EatBlockStart(x, y);
    case E::ChocolateMedium:
      return area.ChocolateMediums.EatBlockStart(x, y);
    case E::GlassBox:
      return StartGlassBox(area, item, cell);
    case E::ColorMachine:
      return area.ColorMachines.EatBlockStart(x, y, hit, color);
    case E::HardMachine:
      return area.HardMachines.EatBlockStart(x, y, hit);
    case E::IceBox:
      return area.IceBoxes.EatBlockStart(x, y);
    case E::FruitBox:
      return area.FruitBoxs.EatBlockStart(x, y, item);
    case E::ScrollPainting:
      return area.ScrollPaintings.EatBlockStart(x, y, item);
    case E::BandTape:
      return area.BandTapes.EatBlockStart(x, y);
    case E::Fridge:
      return area.Fridges.EatBlockStart(x, y, item);
    case E::ExplodeBox:
      return area.ExplodeBoxs.EatBlockStart(x, y, hit, color);
    case E::LampSocket:
      return area.LampSockets.EatBlockStart(x, y, hit, color);
    case E::CupsBox:
      return area.CupsBoxs.EatBlockStart(x, y);
    case E::SafeBox:
      // Safes, baskets, flowers and crucibles are kept by anchor cell. A hit on a cell without an
      // entry does nothing, in this phase as in the end phase.
      if (auto* safe = EntryAt(area.Safeboxes, cell)) {
        safe->EatBlockStart(area, item);
      }
      return;
    case E::BlueBasket:
      if (auto* basket = EntryAt(area.BlueBaskets, cell)) {
        basket->EatBlockStart(item);
      }
      return;
    case E::Flower:
      if (auto* flower = EntryAt(area.Flowers, cell)) {
        flower->EatBlockStart(area, hit, color);
      }
      return;
    case E::Crucible:
      if (auto* crucible = EntryAt(area.Crucibles, cell)) {
        crucible->EatBlockStart();
      }
      return;
    default:
      return StartPlainLayer(area, item, cell);
  }
}

/// A robot hit by a booster walks at once.
void EndRobot(GameArea& area, const Item& item, Position cell) {
  if (item.m_hitType != HitType::Item) {
    return;
  }
  const int key = cell.ToInt();
  // The charge that StartRobot stored is dropped, so that the same hit does not also cause a walk
  // at the end of the step. The walk here has a fixed length of 2, whatever the charge was.
  area.m_needMoveRobots.Remove(key);
  // The cell is registered as being processed before the coroutine that works on it is started.
  area.PushProcessingGrid(key);
  App::StartCoroutineWork(area.ProcessRobotMove(key, kRobotItemWalk));
}

void EndCandle(GameArea& area, Position cell) {
  GridData* layer = eating::LayerOf(area, cell.x, cell.y, E::Candle);
  // A candle whose hit was refused, or that still has hit points, is left untouched. Only one
  // lowered to exactly 0 is collected and cleared.
  if (!layer || layer->hp != 0) {
    return;
  }
  if (!eating::CountsCollect(cell.x, cell.y, E::Candle, TBlockColor::None, 0)) {
    eating::PlayEatEffect(E::Candle, cell.x, cell.y, layer->hp, TBlockColor::None);
  }
  eating::RedrawLayers(cell.x, cell.y);
  layer->element = E::None;
}

// Looks through the cell's whole layer list, since one remaining fixed layer is enough to hold the
// tile. A cell without data holds none.
bool HoldsFixedGrid(const GameArea& area, Position cell) {
  const auto& data = area.GridDatas[cell.x][cell.y];
  return data && std::any_of(data->Grids.begin(), data->Grids.end(),
                             [](const GridData& layer) { return GameUitil::IsFixedGrid(layer.element); });
}

/// The tile under a gone obstacle may move, or change colour, again.
void FreeTile(GameArea& area, E gone, Position cell) {
  GameBlock* tile = area.m_blocks[cell.x][cell.y].Get();
  if (!tile) {
    return;
  }
  // A tile that is fixed by its own kind stays so, even when the obstacle over it has gone.
  if (GameUitil::IsFixedGrid(gone) && !GameUitil::IsFixedSelf(tile->element)) {
    tile->SetMoveAble(true);
  }
  if (GameUitil::IsFixedColor(gone)) {
    tile->SetColorAble(true);
  }
}

void CollectChest(GameArea& area, Position cell) {
  if (GridData* chest = eating::LayerOf(area, cell.x, cell.y, E::SupriseChest)) {
    // The chest layer is emptied first, so that the redraw at the end no longer finds it.
    chest->element = E::None;
    chest->hp = 0;
  }
  if (UIGameRight* panel = UIGameRight::Instance.Get()) {
    panel->CollectSupriseChestEffect(cell.x, cell.y);
  }
  if (SupriseChestManager* chests = SupriseChestManager::instance.Get()) {
    chests->collectSuccess = true;
  }
  GA::LogEvent("levelchest:collect");
  FireBaseDimension::LogEvent("levelchest_collect");
  eating::RedrawLayers(cell.x, cell.y);
}

/// The layer is gone: what it held, pinned or covered comes free.
void ClearLayer(GameArea& area, Item& item, Position cell) {
  // Runs while the layer still carries its element, which is cleared just below.
  item.ProcessSpBox();
  if (GridData* layer = eating::LayerOf(area, cell.x, cell.y, item.m_element)) {
    layer->element = E::None;
  }
  // Must come after the element is cleared, or the gone layer would count itself as still holding
  // the cell. With two fixed layers, the first to go returns early below, and only the second
  // frees the tile and collects the chest.
  const bool fixed = HoldsFixedGrid(area, cell);
  const GameLogic* logic = eating::Controller();
  const bool chest = logic && logic->m_hasSupriseChest && area.HasGridElement(cell.x, cell.y, E::SupriseChest);
  if (fixed) {
    return;
  }
  FreeTile(area, item.m_element, cell);
  if (chest) {
    CollectChest(area, cell);
  }
}

// Also the end for Duck, Susliks and GlassBox, which have starts of their own but no case in
// EndLayerEat. A layer with hit points left is not cleared, yet the end trigger and CompleteEnd
// run in both cases.
void EndPlainLayer(GameArea& area, Item& item, Position cell) {
  if (area.GetGridElementHp(cell.x, cell.y, item.m_element) < 1) {
    ClearLayer(area, item, cell);
  }
  // Read again instead of reusing the value above, because ClearLayer may have changed the cell in
  // between.
  item.GridEatEndTrigger(area.GetGridElementHp(cell.x, cell.y, item.m_element));
  item.CompleteEnd();
}

// The counterpart of StartLayerEat: an obstacle started by its manager must be ended by the same
// one. It runs on the copy made by ProcessPowerDownEatChanges, so changes to the item do not reach
// the pooled object.
void EndLayerEat(GameArea& area, Item& item, Position cell) {
  const int x = cell.x;
  const int y = cell.y;
  switch (item.m_element) {
    case E::Machine:
      return area.Machines.EatBlockEnd(x, y);
    case E::Palette:
      return area.Palettes.EatBlockEnd(x, y);
    case E::Frame:
      return area.Frames.EatBlockEnd(x, y);
    case E::FourFlower:
      return area.FourFlowers.EatBlockEnd(x, y);
    case E::Obelisk:
      return area.Obelisks.EatBlockEnd(x, y);
    case E::JuiceBox:
      return area.JuiceBoxs.EatBlockEnd(x, y);
    case E::SnowMaker:
      return area.SnowMakers.EatBlockEnd(x, y);
    case E::GrowGrass:
      return area.GrowGrasses.EatBlockEnd(x, y);
    case E::ChocolateBig:
      return area.ChocolateBigs.EatBlockEnd(x, y);
    case E::ChocolateMedium:
      return area.ChocolateMediums.EatBlockEnd(x, y);
    case E::ColorMachine:
      return area.ColorMachines.EatBlockEnd(x, y);
    case E::HardMachine:
      return area.HardMachines.EatBlockEnd(x, y);
    case E::IceBox:
      return area.IceBoxes.EatBlockEnd(x, y);
    case E::FruitBox:
      return area.FruitBoxs.EatBlockEnd(x, y);
    case E::ScrollPainting:
      return area.ScrollPaintings.EatBlockEnd(x, y);
    case E::BandTape:
      return area.BandTapes.EatBlockEnd(x, y);
    case E::Fridge:
      return area.Fridges.EatBlockEnd(x, y);
    case E::ExplodeBox:
      return area.ExplodeBoxs.EatBlockEnd(x, y);
    case E::LampSocket:
      return area.LampSockets.EatBlockEnd(x, y);
    case E::CupsBox:
      return area.CupsBoxs.EatBlockEnd(x, y);
    case E::SafeBox:
      if (auto* safe = EntryAt(area.Safeboxes, cell)) {
        safe->EatBlockEnd(area);
      }
      return;
    case E::BlueBasket:
      if (auto* basket = EntryAt(area.BlueBaskets, cell)) {
        basket->EatBlockEnd();
      }
      return;
    case E::Flower:
      if (auto* flower = EntryAt(area.Flowers, cell)) {
        flower->EatBlockEnd(area);
      }
      return;
    case E::Crucible:
      if (auto* crucible = EntryAt(area.Crucibles, cell)) {
        crucible->EatBlockEnd();
      }
      return;
    case E::Robot:
      return EndRobot(area, item, cell);
    case E::Candle:
      return EndCandle(area, cell);
    default:
      return EndPlainLayer(area, item, cell);
  }
}

}  // namespace

// Handles at most one phase of the top hit per visit. The hit stays on the stack between start and
// end and so holds back those beneath it. Even if its end time has already passed when it starts,
// the end waits for a later visit.
void GameArea::ProcessPowerDownEatChanges(int x, int y) {
  GridEating::Stack& stack = GetGridEating(x, y).gridEatings;
  GridEatingItem* item = stack.Peek();
  if (!item) {
    return;
  }
  // Set even when the hit is only waiting for its end time, so the board counts as eating while
  // any visited cell has one pending.
  Eating = true;
  // A hit whose element no longer needs processing in this cell is dropped without start or end.
  // The next one below it gets its turn on a later visit.
  if (!NeedProcessGrid(x, y, item->m_element)) {
    MakeEatingItemFree(stack.Pop());
    return;
  }
  const Position cell(x, y);
  if (eating::StartIsDue(*item, CurTime)) {
    // Keeps later visits from starting the same hit again; from now on only the end time matters.
    item->m_animStartTime = -1;
    StartLayerEat(*this, *item, cell);
    eating::RunTail(*item);
    return;
  }
  if (item->m_endTime > CurTime) {
    return;
  }
  // The item is free again before its end runs, and what the end starts may take it: work on a copy.
  GridEatingItem ended = *stack.Pop();
  MakeEatingItemFree(item);
  EndLayerEat(*this, ended, cell);
  // Done after the layer has ended, so that the fruit is tried against the cell as the hit left
  // it, and only if a tile is there.
  if (m_blocks[x][y] && ended.m_hitType == HitType::EatSelf) {
    TryEatFruit(x, y, 0);
  }
  // A clearing hit renews itself once its end has run, so the cell is worked through one hit after
  // another.
  if (ended.clearGrid) {
    EatBlock(x, y)->ClearGrid(true)->Start();
  }
}

}  // namespace lh
