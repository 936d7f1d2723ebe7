/*
 * Moves effects from waiting to running to recovered, once per frame. EffectBase fills the lists
 * from Play, SetCallBack and StartNow, and Update works through them against the game time. A
 * running effect is found by its node's id, and one that follows a target is also in the sibling
 * list, so recovery has to take it out of both.
 */
#include "resources/effects/effect_manager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

constexpr float kRecoveryInterval = 0.2f;

StateObjectPool& CurrentPool() {
  return App::Instance->CurentState()->Pool;
}

/// Removes the first such entry; false if there is none.
template <class T>
bool RemoveOne(std::vector<T>& list, const T& entry) {
  const auto found = std::ranges::find(list, entry);
  if (found == list.end()) {
    return false;
  }
  list.erase(found);
  return true;
}

/// A snapshot, since what is started or called may add to the list or empty it.
template <class T>
std::vector<T> NewestFirst(const std::vector<T>& list) {
  return {list.rbegin(), list.rend()};
}

}  // namespace

EffectManager::EffectManager() {
  if (Instance) {
    throw std::logic_error("重复的单例!");
  }
  Instance = this;
}

void EffectManager::Update() {
  // Starting comes before the position pass, so a follower that starts in this frame is at its
  // target in the same frame.
  StartDueEffects();
  for (const EffectBase::Ptr& effect : siblingEffects) {
    effect->SyncPosition();
  }
  RunDueCallbacks();
  RecoverFinishedEffects();
}

void EffectManager::RecoveryEffect() {
  callbacks.clear();
  delayEffects.clear();
  for (const int32_t id : currentEffects.Keys()) {
    Recover(id);
  }
}

Ref<Node> EffectManager::CreateEffectObject(const std::string& name) {
  if (name.empty()) {
    Log::Error("Particle name is empty");
    return {};
  }
  // Effects are hidden until they play, and a delay can outlast the pool's grace time. NoRelease
  // keeps the sweep from taking such a node back too early.
  return CurrentPool().CreatePrefab(name, GameObjectPool::CacheLevel::NoRelease);
}

void EffectManager::StartDueEffects() {
  for (const EffectBase::Ptr& effect : NewestFirst(delayEffects)) {
    if (effect->StartTime() < Time::Now() && RemoveOne(delayEffects, effect)) {
      Guarded("Delayed effect", [&] { effect->SetDelay(0)->Play(); });
    }
  }
}

void EffectManager::RunDueCallbacks() {
  for (const std::shared_ptr<EffectCallback>& pending : NewestFirst(callbacks)) {
    // Removing the entry first means that a callback that throws is not run again. It also skips
    // entries of the snapshot that an earlier callback has dropped through RecoveryEffect.
    if (pending->execTime <= Time::Now() && RemoveOne(callbacks, pending)) {
      Guarded("Effect callback", pending->callback);
    }
  }
}

void EffectManager::RecoverFinishedEffects() {
  // After a pass at 10.0, a frame at 10.1 is skipped and one at 10.3 checks again.
  if (currentEffects.empty() || Time::Now() - m_lastUpdateTime <= kRecoveryInterval) {
    return;
  }
  m_lastUpdateTime = Time::Now();
  for (const int32_t id : currentEffects.Keys()) {
    const EffectBase::Ptr effect = currentEffects.GetOr(id);
    if (effect && effect->CanRecovery()) {
      Recover(id);
    }
  }
}

void EffectManager::Recover(int32_t id) {
  const EffectBase::Ptr effect = currentEffects.GetOr(id);
  // The entry goes before the node is touched, so a second call for the same id ends here.
  if (!currentEffects.Remove(id)) {
    return;
  }
  RemoveOne(siblingEffects, effect);
  if (const Ref<Node> object = effect->EffectObj()) {
    object->SetActive(false);
    CurrentPool().FreeToPool(object, GameObjectPool::FreeMode::Hide);
  }
}

}  // namespace lh
