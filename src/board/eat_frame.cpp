// The eat stacks in the frame: each visit of a cell runs the due phase of the top hit of each of its two stacks.

#include <algorithm>
#include <array>

#include "board/eat_support.h"
#include "board/eat_views.h"
#include "board/element_counter.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "level_ui/ui_game_right.h"
#include "platform/anim/clip_player.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using Item = GameArea::GridEatingItem;

constexpr float kCanOpenEffectDelay = 0.35f;
constexpr int kFillColorBottleOrder = 101;
constexpr float kFillColorBottleEffectScale = 0.95f;

/// Tiles that neither pass their hit on to the ice under them nor make a side match.
constexpr std::array kKeepsItsHit = {
    E::Incense, E::Cake,  E::CandyBox,      E::ColorBottle, E::IceCage,         E::Wall,    E::Virus,
    E::Fruit,   E::Chess, E::UnderCreamCan, E::Nut,         E::FillColorBottle, E::Pumpkin, E::Gloves};

// Layers that can take over a hit once the tile above them has no hit points left. One of them in
// the cell is enough for DestroyTile to start a new hit there.
constexpr std::array kUnderTile = {E::UnderCream, E::Ice, E::HardIce};

template <class List>
bool IsIn(const List& list, E element) {
  return std::find(list.begin(), list.end(), element) != list.end();
}

// ---- The tile stack

void StartHat(GameBlock& tile, int x, int y) {
  // A hat is not used up by a hit: StartTileEat returns before any hit point is taken, and with
  // the state Normal the end phase takes its settling branch, which clears hasBeenCollected. A
  // later hit can then count again, while a second one before that end stops at the check below.
  tile.m_state = BlockState::Normal;
  if (tile.hasBeenCollected) {
    return;
  }
  tile.hasBeenCollected = true;
  if (eating::CountsCollect(x, y, E::Hat, tile.color, eating::kStaggeredFlights)) {
    eating::PlayEffectOn(tile.m_blockTransform, "Effect_Bird", {}, eating::kUnscaled);
    eating::Controller()->AddHatCollect(x, y);
    eating::PlayEatEffect(tile, x, y);
  }
}

void SpreadGloves(int x, int y, int hp) {
  if (GameLogic* logic = eating::Controller()) {
    logic->GenGloveBlock(x, y, hp);
  }
}

// StartTileEat sends gloves here only with more than one hit point. With exactly two they spread
// and are used up within this call. With three, say, the clip plays first and the spreading waits
// for its length, or for a delay of zero when the tile has no animation.
void StartGloves(GameBlock& tile, int x, int y) {
  if (tile.hp == 2) {
    SpreadGloves(x, y, 2);
    tile.hp = 0;
    tile.m_state = BlockState::Destory;
    return;
  }
  tile.PlayAnimation("Glove");
  const float length = tile.m_animation ? tile.m_animation->Length("Glove") : 0;
  const Ref<GameBlock> kept = &tile;
  Timer::AddDelayFunc(length, [kept, x, y] {
    GameBlock* gloves = kept.Get();
    // The pool may have lent the tile to another cell meanwhile.
    const bool stillThere =
        gloves && gloves->element == E::Gloves && gloves->area && gloves->area->m_blocks[x][y] == kept;
    if (stillThere) {
      gloves->m_state = BlockState::Destory;
      // The hit points must be read before they are zeroed, since SpreadGloves passes them on to
      // GenGloveBlock.
      SpreadGloves(x, y, gloves->hp);
      gloves->hp = 0;
    }
  });
}

/// What a plain piece carries is collected with it.
void CollectMarks(GameBlock& tile, int x, int y) {
  // Snow is looked at first and excludes the coin: a tile marked with both gives up only its snow
  // here.
  if (tile.hasSnow) {
    tile.hasSnow = false;
    tile.RefreshBlockSprite();
    if (GameLogic* logic = eating::Controller()) {
      logic->PlayCollectSnowEffect(x, y, 0);
    }
    eating::CountsCollect(x, y, E::SnowMaker, TBlockColor::None, eating::kStaggeredFlights);
  } else if (tile.hasFestival) {
    tile.hasFestival = false;
    tile.RefreshBlockSprite();
    if (GameLogic* logic = eating::Controller()) {
      logic->CollectFestivalCoin(x, y, 0);
    }
  }
}

/// Whether the tile counted towards a target.
bool CollectTile(GameBlock& tile, int x, int y) {
  // This runs before TakeTileHp, so one hit point means that the current hit is the last. A tile
  // with two returns false and the caller plays its eat effect. hasBeenCollected keeps a second
  // hit from counting the same tile again.
  if (tile.hp != 1 || tile.hasBeenCollected) {
    return false;
  }
  tile.hasBeenCollected = true;
  bool counted = false;
  if (tile.element == E::Wall) {
    // A wall can count only while it carries its item; without one the result stays false.
    if (tile.hasCollectItem) {
      counted = eating::CountsCollect(x, y, E::Wall, tile.color, eating::kStaggeredFlights);
      eating::PlayEatEffect(tile, x, y);
      eating::PlaySkin1Sound("sound_walllamp");
      tile.hasCollectItem = false;
    }
  } else {
    // The callback may run later than this call, so it reaches the tile through the reference and
    // checks it before hiding it.
    const Ref<GameBlock> kept = &tile;
    counted = eating::CountsCollect(x, y, tile.element, tile.color, 0, [kept] {
      if (GameBlock* collected = kept.Get()) {
        collected->SetVisible(false);
      }
    });
  }
  if (GameUitil::IsBlock(tile.element)) {
    CollectMarks(tile, x, y);
  }
  if (tile.element == E::Pumpkin && tile.hp == 1) {
    eating::PlayEatEffect(tile, x, y);
  }
  return counted;
}

// Called while the can still has two hit points, that is, on the hit that leaves it with one. The
// lid is a separate pooled node put at the tile's position, so its tween runs apart from the tile.
void OpenCreamCan(GameBlock& tile) {
  eating::PlayEffectOn(tile.picNode, "Effect_CanOpen", {}, eating::kUnscaled, kCanOpenEffectDelay);
  if (const Ref<Node> lid = eating::TakeFromStatePool("Effect_CreamCanOpen"); lid && tile.m_blockTransform) {
    lid->SetWorldPosition(tile.m_blockTransform->WorldPosition());
    eating::PlayTween("CreamCanTop", lid);
  }
  eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(E::UnderCreamCan, 2));
}

// The bottle gets its own sort order and shows only inside the masks while its colour tween runs.
// The tween's callback then redraws it and lets RefreshOrder set the order anew.
void ShowFillColorBottle(GameBlock& tile) {
  tile.SetSortOrder(kFillColorBottleOrder);
  eating::ShowInsideMasksOnly(tile.m_blockTransform, "pink");
  const Ref<GameBlock> kept = &tile;
  eating::PlayTween("FillColorBottle_Color", tile.m_blockTransform, [kept] {
    if (GameBlock* bottle = kept.Get()) {
      bottle->RefreshBlockSprite();
      bottle->RefreshOrder(0);
    }
  });
  eating::PlayEffectOn(tile.m_blockTransform, "Effect_FillColorBottle", {},
                       Vec3{kFillColorBottleEffectScale, kFillColorBottleEffectScale, kFillColorBottleEffectScale});
}

void TakeTileHp(GameBlock& tile, const Item& item) {
  if (tile.hp <= 0) {
    return;
  }
  // The bottle takes its colour from the hit that brings it from 2 to 1, and the colour must be
  // set before ShowFillColorBottle starts the tween. The next hit, from 1 to 0, leaves the colour
  // alone.
  if (tile.element == E::FillColorBottle && tile.hp == 2) {
    tile.color = item.m_hitByColor;
    tile.RefreshBlockSprite();
  }
  --tile.hp;
  // A tile at zero is not redrawn here: DestroyTile either redraws it as what it held or starts
  // its destruction.
  if (tile.hp <= 0) {
    return;
  }
  if (tile.element == E::Virus) {
    tile.hitInStep = true;
    tile.RefreshBlockSprite();
  } else if (tile.element == E::FillColorBottle) {
    ShowFillColorBottle(tile);
  } else {
    tile.RefreshBlockSprite();
  }
}

// The flag handed to SideMatch: true for hits by the three bomb types below and also when the
// eaten element is itself a bomb, whatever hit it.
bool IsWeakSideMatch(const Item& item) {
  const HitType hit = item.m_hitType;
  return hit == HitType::LineBomb || hit == HitType::Bomb || hit == HitType::FlyBomb ||
         GameUitil::IsBomb(item.m_element);
}

}  // namespace

/// The tile is destroyed, or gives way to what it held; its hit may go on to the cell and its neighbours.
static void DestroyTile(GameArea& area, Item& item, GameBlock& tile, int x, int y) {
  // After a successful change the same tile object carries another element, while item.m_element
  // still names the one that was hit. That is why the ice test below reads the tile and the side
  // match test reads the item.
  if (tile.TryChangeElement()) {
    tile.RefreshBlockSprite();
    tile.RefreshPosition(x, y);
  } else {
    tile.m_state = BlockState::Destorying;
    item.ProcessBomb();
  }
  if (item.m_element == E::ColorBottle) {
    item.ProcessColorBottle();
  }
  const bool holdsUnder =
      std::any_of(kUnderTile.begin(), kUnderTile.end(), [&](E under) { return area.HasGridElement(x, y, under); });
  if (!IsIn(kKeepsItsHit, tile.element) && tile.hp < 1 && holdsUnder) {
    area.EatBlock(x, y)->HitBy(item.m_hitType)->ClearGrid(item.clearGrid)->Start();
  }
  // A hit that is itself a side match starts no further one here; otherwise a single match could
  // run on from neighbour to neighbour. Clearing hits are kept to their own cell in the same way.
  if (item.m_hitType != HitType::SideMatch && !item.clearGrid && !IsIn(kKeepsItsHit, item.m_element)) {
    area.SideMatch(x, y, tile.color, IsWeakSideMatch(item));
  }
}

static void StartTileEat(GameArea& area, Item& item, GameBlock& tile, int x, int y) {
  if (tile.element == E::Hat) {
    StartHat(tile, x, y);
    return;
  }
  if (tile.element == E::Gloves && tile.hp > 1) {
    StartGloves(tile, x, y);
    return;
  }
  // Collecting comes before the hit point is taken because CollectTile and the can's opening both
  // judge by the old value: 1 is the last hit, 2 opens the can.
  if (!CollectTile(tile, x, y)) {
    eating::PlayEatEffect(tile, x, y);
    if (tile.element == E::UnderCreamCan && tile.hp == 2) {
      OpenCreamCan(tile);
    }
  }
  TakeTileHp(tile, item);
  if (tile.hp < 1) {
    DestroyTile(area, item, tile, x, y);
  }
}

/// The tile settles; the element that left the board no longer counts as dropped.
static void EndTileEat(GameArea& area, Item& item, GameBlock& tile, int x, int y) {
  // Only a value other than None moves the drop counter and the quests. A destroyed tile gives its
  // own element, a surviving one whatever m_changedElement holds.
  E gone = E::None;
  if (tile.m_state == BlockState::Destorying && tile.hp <= 0) {
    if (tile.element == E::Hat) {
      item.CompleteEnd();
      tile.m_state = BlockState::Normal;
    } else {
      tile.m_state = BlockState::Destory;
      gone = tile.element;
    }
    if (item.needGenCarpet) {
      if (GameLogic* logic = eating::Controller()) {
        logic->RefreshCarpetSprite(x, y, true, true);
      }
    }
    if (item.m_element == E::UnderCreamCan) {
      item.ProcessUnderCreamCan();
    }
  } else {
    gone = tile.m_changedElement;
    // Only Eating falls back to Normal. Another state, such as the Destory set by spent gloves, is
    // left as it is.
    if (tile.m_state == BlockState::Eating) {
      tile.m_state = BlockState::Normal;
    }
    tile.hitBy = HitType::None;
    tile.hasBeenCollected = false;
  }
  if (gone != E::None) {
    --area.GetElementCounter(gone).dropDownCount;
    if (DesignQuestManager* quests = DesignQuestManager::instance.Get()) {
      quests->TriggerCollectElement(gone, tile.color);
    }
  }
  if (item.clearGrid) {
    area.EatBlock(x, y)->ClearGrid(true)->Start();
  }
}

// Returns true only when a hit left the stack in this visit, either because its tile is gone or
// because its end has run. Starting a hit, waiting for its end time and finding an empty stack all
// return false.
bool GameArea::ProcessBlockEatChanges(int x, int y) {
  GridEating::Stack& stack = GetGridEating(x, y).blockEatings;
  GridEatingItem* item = stack.Peek();
  if (!item) {
    return false;
  }
  Eating = true;
  GameBlock* tile = item->m_block.Get();
  if (!tile) {
    MakeEatingItemFree(stack.Pop());
    return true;
  }
  if (eating::StartIsDue(*item, CurTime)) {
    // Marks the start as done, so that later visits go on to the end time instead of starting the
    // hit again.
    item->m_animStartTime = -1;
    StartTileEat(*this, *item, *tile, x, y);
    eating::RunTail(*item);
    return false;
  }
  if (item->m_endTime > CurTime) {
    return false;
  }
  // The hit leaves the stack before its end runs, because EndTileEat may start a new hit on this
  // same cell. The item is freed only afterwards, since the end still reads it.
  stack.Pop();
  EndTileEat(*this, *item, *tile, x, y);
  MakeEatingItemFree(item);
  return true;
}

}  // namespace lh
