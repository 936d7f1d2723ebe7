/*
 * Starts sounds, effects, tweens and redraws for hits, and turns into a no-op when there is
 * nothing to draw on. Most functions ask Controller() afresh on each call and keep no state, so
 * the same hit code can run on a board without a level. Results that callers wait for still arrive
 * in that case: PlayTween completes at once, CountsCollect answers false and the view look-ups
 * return empty refs. Pooled copies come from the current application state and go back to it.
 */
#include "board/eat_views.h"

#include "board/eat_support.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/render/drawable.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"

namespace lh::eating {

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

void PlaySkin1Sound(const std::string& sound) {
  if (IsSkin1()) {
    GameAudioManager::PlaySound(sound);
  }
}

void PlayEffectOn(Ref<Node> target, const std::string& name, Vec3 localPosition, Vec3 scale, float delay, Vec3 rotation,
                  const std::string& sound) {
  // The effect manager is checked separately from the controller, since either can be absent; the
  // effect is then dropped silently, its sound included.
  if (!Controller() || !target || !EffectManager::Instance) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(name)
      ->SetTarget(target, true)
      ->SetLocalPosition(localPosition)
      ->SetScale(scale)
      ->SetRotation(rotation)
      ->SetDelay(delay)
      ->SetAudio(sound)
      ->Play();
}

float AngleBetween(Vec3 from, Vec3 to) {
  return AgileManager::angle_360(DVec3(from), DVec3(to));
}

void PlayTween(const std::string& name, Ref<Node> target, Action onComplete) {
  if (!Controller() || !target) {
    // Completion is reported at once when nothing can be animated, so that steps chained behind
    // the tween still run.
    onComplete();
    return;
  }
  AgileManager::Mode2(name, target).OnAllComplete(std::move(onComplete)).Play();
}

void ShowInsideMasksOnly(Ref<Node> root, const std::string& sprite) {
  // A missing root, a missing sprite or a node without a Drawable each end in an empty ref, and
  // nothing is changed.
  const Ref<Node> node = root ? root->Find(sprite) : Ref<Node>();
  if (const Ref<Drawable> drawn = node ? node->Get<Drawable>() : Ref<Drawable>()) {
    drawn->SetMaskInteraction(MaskInteraction::VisibleInside);
  }
}

bool CountsCollect(int x, int y, GameElements element, TBlockColor color, float delay, Callback<void()> onStart) {
  GameLogic* logic = Controller();
  // Without a controller the function answers false and onStart is dropped uncalled.
  return logic && logic->AddCollect(x, y, element, color, delay, std::move(onStart));
}

void PlayEatEffect(GameBlock& tile, int x, int y) {
  if (GameLogic* logic = Controller()) {
    logic->PlayEatEffect(&tile, x, y);
  }
}

void PlayEatEffect(GameElements element, int x, int y, int hp, TBlockColor color) {
  if (GameLogic* logic = Controller()) {
    logic->PlayEatEffect(element, x, y, hp, color);
  }
}

void RedrawLayers(int x, int y, const std::vector<GameElements>& leaveAlone) {
  if (GameLogic* logic = Controller()) {
    logic->ProcessGridSprites(x, y, leaveAlone);
  }
}

Ref<LayerItem> LayerView(Position cell, GameElements layer) {
  GameLogic* logic = Controller();
  return logic ? logic->GetLayerView(cell, layer) : Ref<LayerItem>();
}

void SetSortOrder(Ref<Node> node, int order) {
  if (node) {
    node->GetOrAdd<SortingGroup>()->SetSortingOrder(order);
  }
}

namespace {

StateObjectPool* CurrentStatePool() {
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  return state ? &state->Pool : nullptr;
}

}  // namespace

Ref<Node> TakeFromStatePool(const std::string& name) {
  // Copies are handed out only while a level controller exists, so callers must be ready for an
  // empty ref.
  StateObjectPool* pool = Controller() ? CurrentStatePool() : nullptr;
  return pool ? pool->CreatePrefab(name, GameObjectPool::CacheLevel::NoRelease) : Ref<Node>();
}

void DisposeFromStatePool(Ref<Node> copy) {
  // No controller is required here, so a copy can still be given back after the level has gone. It
  // goes to the pool of the state that is current at the time of this call.
  if (StateObjectPool* pool = CurrentStatePool()) {
    pool->Dispose(copy);
  }
}

}  // namespace lh::eating
