/*
 * Starts the named animations, particle effects, sounds and flying copies that accompany play, and
 * places pictures in front of or behind each other. Animations are built by AgileManager, given
 * their callbacks through Prepare, and only then played. Effects and copies that belong to no tile
 * hang under the running level's m_capsPool node. Each request first checks the nodes and managers
 * it depends on and ends quietly when one is absent, so callers need no checks of their own for a
 * board without views.
 */
#include "board/piece_views.h"

#include <memory>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"

namespace lh::piece_views {
namespace {

constexpr Vec3 kFullSize{1, 1, 1};
/// How a flying copy's picture is turned against its path.
constexpr Vec3 kFacingOffset{0, 0, 45};
// Added to the angle of the flight when a copy does not face its target.
constexpr float kFixedTurn = 32.5f;
/// From a cell's centre to its edge, in drawing units.
constexpr int kHalfCell = 55;

/// The part of the tile's view that named animations play on; empty for a tile without a view.
Ref<Node> AnimatedPart(const GameBlock& tile) {
  return tile.m_animation ? tile.m_animation->GetNode() : Ref<Node>();
}

// Hands back the same run so that Play can follow directly; the callbacks have to be in place
// before it. The wrapper drops the node that the animation passes to its start callback.
BaseMode& Prepare(BaseMode& run, Action onStart, Action onComplete) {
  run.OnStart([onStart](Ref<Node>) { onStart(); });
  run.OnAllComplete(std::move(onComplete));
  return run;
}

}  // namespace

// Steps run one after another, so their longest times add up: steps of 0.2 and 0.3 seconds give
// 0.5. An unknown name gives 0, like tables that are not loaded.
float AnimationLength(std::string_view name) {
  const Ref<AgileDB> tables = AgileDB::Instance();
  const std::shared_ptr<Agile> agile = tables ? tables->GetAgile(name) : nullptr;
  if (!agile) {
    return 0;
  }
  float length = 0;
  for (const auto& step : agile->datas) {
    length += step->GetMaxTime(true);
  }
  return length;
}

void PlayOnTile(GameBlock& tile, const std::string& name, Action onStart, Action onComplete) {
  const Ref<Node> part = AnimatedPart(tile);
  if (part) {
    Prepare(AgileManager::Mode2(name, part), std::move(onStart), std::move(onComplete)).Play();
  }
}

void PlayOnTile(GameBlock& tile, const std::string& name, DVec3 from, DVec3 to, Action onStart, Action onComplete) {
  const Ref<Node> part = AnimatedPart(tile);
  if (part) {
    Prepare(AgileManager::Mode2(name, part).MoveFromTo(from, to), std::move(onStart), std::move(onComplete)).Play();
  }
}

// Both positions are read once, at the call, so the picture does not follow the other tile if that
// moves later. Without a view on either tile nothing plays, and onStart does not run.
void PlayMergeInto(GameBlock& tile, const GameBlock& into, const std::string& name, Action onStart) {
  const Ref<Node> from = AnimatedPart(tile);
  const Ref<Node> to = AnimatedPart(into);
  if (from && to) {
    PlayOnTile(tile, name, from->WorldPosition(), to->WorldPosition(), std::move(onStart));
  }
}

void PlayEffectOnTile(GameBlock& tile, const std::string& name) {
  if (!EffectManager::Instance || !tile.m_blockTransform) {
    return;
  }
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(name);
  effect->SetTarget(tile.m_blockTransform, true);
  effect->SetLocalPosition({});
  effect->SetScale(kFullSize);
  effect->Play();
}

// Position, rotation and scale are relative to the m_capsPool node, because the effect is parented
// to it before they are set.
void PlayEffectAmongPieces(const std::string& name, Vec3 local, Vec3 scale, float delay, Vec3 rotation,
                           Action onStart) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!EffectManager::Instance || !logic || !logic->m_capsPool) {
    return;
  }
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(name);
  effect->SetTarget(logic->m_capsPool, true);
  effect->SetLocalPosition(local);
  effect->SetRotation(rotation);
  effect->SetScale(scale);
  effect->SetDelay(delay);
  if (onStart) {
    effect->OnStart(std::move(onStart));
  }
  effect->Play();
}

void PlaySound(const std::string& name) {
  if (!name.empty()) {
    GameAudioManager::PlaySound(name);
  }
}

bool FlyCopy(const std::string& prefab, const std::string& name, DVec3 from, DVec3 to, float delay, bool faceTarget,
             Action onStart, Action onComplete) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!App::Instance || !App::Instance->CurentState() || !logic || !logic->m_capsPool) {
    return false;
  }
  const Ref<Node> copy = App::Instance->CurentState()->Pool.CreatePrefab(prefab, logic->m_capsPool,
                                                                         StateObjectPool::CacheLevel::NoRelease);
  // No copy means no flight, and neither callback will run; the false result tells the caller so.
  if (!copy) {
    return false;
  }
  // The end point is flattened to depth 0 while the start keeps its own depth.
  BaseMode& run = AgileManager::Mode2(name, copy).MoveFromTo(from, {to.x, to.y, 0}).Delay(delay);
  if (faceTarget) {
    run.RotateToPosition(to, kFacingOffset);
  } else {
    run.RotateTo({0, 0, AgileManager::angle_360(from, to) + kFixedTurn});
  }
  Prepare(run, std::move(onStart), std::move(onComplete)).Play();
  // True means that the flight was started, not that it has arrived.
  return true;
}

Vec3 RopeEdgePosition(int x, int y, bool lowerEdge) {
  // The cell's centre is taken in whole units.
  const int centreX = static_cast<int>(GameLogic::GetXPos(x));
  // Rows count downwards while drawing heights grow upwards, hence the minus sign. With a centre
  // of 110.5 and 220 from the two helpers, the cut gives (110, -220); the right edge is then at
  // (165, -220) and the lower edge at (110, -275).
  const int centreY = -static_cast<int>(GameLogic::GetYPos(y));
  return {static_cast<float>(centreX + (lowerEdge ? 0 : kHalfCell)),
          static_cast<float>(centreY - (lowerEdge ? kHalfCell : 0)), 0};
}

// One step lower in sorting order is enough; a tile without a sorting group leaves both as they
// are.
void PutBelow(GameBlock& tile, const GameBlock& above) {
  if (tile.sort && above.sort) {
    tile.sort->SetSortingOrder(above.sort->SortingOrder() - 1);
  }
}

}  // namespace lh::piece_views
