/*
 * Gives the obstacle kinds one shared way to write their grid layers, redraw cells, play effects
 * and send collected pieces off. Layer writes go through LayerAt and are skipped when it returns
 * null. Redraws, board effects and view lookups go through ControllerOf, so on a board that the
 * current GameLogic does not play they do nothing while the grid data still changes. WriteKind and
 * ClearKind change data only, and the cell has to be redrawn afterwards; LoseHitPoint does both,
 * data first.
 */
#include "elements/kinds/obstacle_rules.h"

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level_ui/ui_game_left.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh::obstacles {
// The layer index is an offset into the cell's Grids; 0 and below count as no layer, and so does
// an index past the end. With four grids, indices 1 to 3 give a pointer and 4 gives null. The
// pointer aims into the vector, so it must not be kept across a change of its size.
GridData* LayerAt(GameArea& area, Position cell, GameElements kind) {
  if (!cell.IsAvailable() || !area.HasGridDatas(cell.x, cell.y)) {
    return nullptr;
  }
  const int layer = area.GetElementLayerIndex(kind);
  std::vector<GridData>& grids = area.GridDatas[cell.x][cell.y]->Grids;
  return layer > 0 && layer < std::ssize(grids) ? &grids[static_cast<size_t>(layer)] : nullptr;
}

// Compares addresses, so a second GameArea gets null even while a level is being played; callers
// must test the result.
GameLogic* ControllerOf(const GameArea& area) {
  GameLogic* logic = GameLogic::Instance.Get();
  return logic && logic->gameArea.get() == &area ? logic : nullptr;
}

void WriteKind(GameArea& area, Position anchor, GameElements kind, int hp, Overwrite overwrite) {
  GridData* layer = LayerAt(area, anchor, kind);
  // UnlessHeld looks at the element alone: a layer that holds the kind with 2 hit points keeps
  // them even when hp is 5.
  if (!layer || (overwrite == Overwrite::UnlessHeld && layer->element == kind)) {
    return;
  }
  *layer = GridData{.element = kind, .color = TBlockColor::None, .hp = hp};
}

void ClearKind(GameArea& area, Position anchor, GameElements kind) {
  if (GridData* layer = LayerAt(area, anchor, kind)) {
    *layer = GridData();
  }
}

void RedrawCell(const GameArea& area, Position cell) {
  if (GameLogic* logic = ControllerOf(area)) {
    logic->ProcessGridSprites(cell.x, cell.y);
  }
}

Ref<Node> ViewObject(const GameArea& area, Position cell, GameElements kind) {
  GameLogic* logic = ControllerOf(area);
  const Ref<LayerItem> view = logic ? logic->GetLayerView(cell, kind) : Ref<LayerItem>();
  return view ? view->GetNode() : Ref<Node>();
}

void PlayThen(const std::string& animation, Ref<Node> object, Action then, const std::string& sound) {
  const Ref<AgileDB> database = AgileDB::Instance();
  if (!object || !database || !database->Contains(animation)) {
    // Runs before PlayThen returns, so the caller must have its own state ready beforehand; on the
    // other path it is handed to the animation's completion.
    then();
    return;
  }
  AgileManager::Mode2(animation, object).Sound(sound).OnAllComplete(std::move(then)).Play();
}

namespace {

constexpr Vec3 kBoardEffectScale{100, 100, 1};

// Uses EffectManager::Instance unchecked, so callers test it first. The position is left to them
// because one sets a world position and the other a local one.
std::shared_ptr<ParticleEffect> BoardEffect(const GameLogic& logic, const std::string& name, const std::string& sound) {
  auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(name);
  effect->SetTarget(logic.m_capsPool, true)->SetScale(kBoardEffectScale)->SetAudio(sound);
  return effect;
}

}  // namespace

void PlayBoardEffect(const GameArea& area, const std::string& name, DVec3 world, const std::string& sound) {
  const GameLogic* logic = ControllerOf(area);
  if (logic && EffectManager::Instance) {
    BoardEffect(*logic, name, sound)->SetPosition(world)->Play();
  }
}

void PlayBoardEffectAt(const GameArea& area, const std::string& name, Vec3 local, const std::string& sound) {
  const GameLogic* logic = ControllerOf(area);
  if (logic && EffectManager::Instance) {
    BoardEffect(*logic, name, sound)->SetLocalPosition(local)->Play();
  }
}

DVec3 BlockCentre(const GameArea& area, Position anchor, int columns, int rows) {
  const GameLogic* logic = ControllerOf(area);
  return logic ? DVec3(logic->GetBigTransPos(anchor.x, anchor.y, columns, rows)) : DVec3();
}

Vec3 PartPosition(const GameArea& area, Position cell, GameElements kind, const std::string& part) {
  const Ref<Node> view = ViewObject(area, cell, kind);
  const Ref<Node> found = view && !part.empty() ? view->Find(part) : Ref<Node>();
  if (found) {
    return Vec3(found->WorldPosition());
  }
  if (view) {
    return Vec3(view->WorldPosition());
  }
  const GameLogic* logic = ControllerOf(area);
  return logic ? logic->GetTransPos(cell.x, cell.y) : Vec3();
}

void FlyPicture(const GameArea& area, const std::string& flight, const std::string& sprite, Vec3 from, Position to,
                Action onLanded) {
  const GameLogic* logic = ControllerOf(area);
  if (!logic) {
    return;
  }
  LevelFlight{
      .agileName = flight,
      .image = sprite,
      .from = from,
      .to = logic->GetTransPos(to.x, to.y),
      .onComplete = std::move(onLanded),
  }
      .Play();
}

void PlayEffectOverSquare(const GameArea& area, const std::string& effect, Position anchor, const std::string& sound) {
  const GameLogic* logic = ControllerOf(area);
  if (!logic || !EffectManager::Instance) {
    return;
  }
  // Shifts half a block right and down from the anchor's position, with y negated. With a block
  // size of 100 and anchor positions 200 and 300 the centre is (250, -350).
  const float half = GameBlock::blockSize * 0.5f;
  const DVec3 centre(static_cast<int>(GameLogic::GetXPos(anchor.x)) + half,
                     -static_cast<int>(GameLogic::GetYPos(anchor.y)) - half, 0);
  EffectManager::Instance->CreateEffect<ParticleEffect>(effect)
      ->SetTarget(logic->m_capsPool, true)
      ->SetPosition(centre)
      ->SetScale(GameBlock::BLOCK_SCALE)
      ->SetAudio(sound)
      ->Play();
}

bool IsBoardCell(const GameArea& area, Position cell) {
  return cell.IsAvailable() && area.HasGridDatas(cell.x, cell.y);
}

void PlayFirstSetSound(const std::string& sound) {
  if (App::Skin() == AppSkin::Skin1()) {
    GameAudioManager::PlaySound(sound);
  }
}

namespace {

/// The stage's own goal moves on by the unit that it has just taken.
void RefreshStageGoal(const GameArea& area, GameElements element) {
  // A negative index means that there is no such target, so neither the controller nor the panel
  // is told.
  const int index = area.GetCollectTargetIndex(element, TBlockColor::None);
  if (index < 0) {
    return;
  }
  if (GameLogic* logic = ControllerOf(area)) {
    logic->OnAddCollectEnd(index);
  }
  if (UIGameLeft::Instance) {
    UIGameLeft::Instance->RefreshCollectTarget(index, true);
  }
}

}  // namespace

bool CountUnit(Position cell, GameElements element, TBlockColor color) {
  return eating::CountsCollect(cell.x, cell.y, element, color, eating::kStaggeredFlights);
}

bool CountShownUnit(GameArea& area, Position cell, GameElements element) {
  // Asked before CountUnit, so that the answer describes the curtain as it stood before this unit
  // was counted.
  const bool curtainTakes = area.Curtains.IsTarget(element, TBlockColor::None);
  const bool wanted = CountUnit(cell, element, TBlockColor::None);
  if (wanted && !curtainTakes) {
    RefreshStageGoal(area, element);
  }
  return wanted;
}

// The caller's hp is changed through the reference. Going from 3 to 2 leaves the layer's own hp
// alone; going from 1 to 0 writes 0 there but keeps the element, so the kind still holds the layer
// until it is cleared.
bool LoseHitPoint(GameArea& area, Position anchor, GameElements kind, int& hp) {
  if (hp < 1) {
    return false;
  }
  --hp;
  if (hp <= 0) {
    if (GridData* layer = LayerAt(area, anchor, kind)) {
      layer->hp = 0;
    }
  }
  RedrawCell(area, anchor);
  return true;
}

bool CollectPiece(const GameArea& area, Position from, GameElements kind, float delay) {
  return CollectPiece(area, from, kind, CollectLook{}, delay);
}

bool CollectPiece(const GameArea& area, Position from, GameElements kind, const CollectLook& look, float delay) {
  GameLogic* logic = ControllerOf(area);
  return logic && logic->CollectBySelf(from.x, from.y, kind, delay, look);
}

void PlayHide(GameElements kind, const std::string& agileName, Vec3 from, std::string sound) {
  // The copy is taken from the state pool for this one flight: onComplete holds a reference to it
  // and hands it back at the end. Without a copy neither the flight nor its sound plays.
  const Ref<Node> copy = eating::TakeFromStatePool(GameUitil::GetElementPrefabName(kind));
  if (!copy) {
    return;
  }
  LevelFlight{
      .agileName = agileName,
      .object = copy,
      .from = from,
      .sound = std::move(sound),
      .onComplete = [copy] { eating::DisposeFromStatePool(copy); },
  }
      .Play();
}

}  // namespace lh::obstacles

namespace lh {

void RedrawEditedCell(GameArea& area, Position cell) {
  obstacles::RedrawCell(area, cell);
}

}  // namespace lh
