/*
 * Forwards to one GameObjectPool held by value, so every state has a pool object separate from the
 * shared one. State::Update drives the sweep.
 */
#pragma once

#include <string>

#include "resources/game_object_pool.h"

namespace lh {

/// A state's own `GameObjectPool`: the state sweeps it as it updates, and disposes of it when it is unloaded.
class StateObjectPool {
 public:
  using CacheLevel = GameObjectPool::CacheLevel;
  using FreeMode = GameObjectPool::FreeMode;

  Ref<Node> CreatePrefab(const std::string& prefabName, Ref<Node> parent, CacheLevel level) {
    return m_pool.CreatePrefab(prefabName, parent, level);
  }
  // Passes a null parent.
  Ref<Node> CreatePrefab(const std::string& prefabName, CacheLevel level) {
    return m_pool.CreatePrefab(prefabName, nullptr, level);
  }
  Ref<Node> CreateObject(Ref<Node> source, CacheLevel level) { return m_pool.CreateObject(source, level); }
  bool IsCacheObject(Ref<Node> object) const { return m_pool.IsCacheObject(object); }

  void PreLoadPrefab(const std::string& prefabName, Ref<Node> parent, int cacheCount, CacheLevel level) {
    m_pool.PreLoadPrefab(prefabName, parent, cacheCount, level);
  }
  // The count comes before the parent here, but after it in PreLoadPrefab.
  void PreLoadGameObject(Ref<Node> source, int cacheCount, Ref<Node> parent, CacheLevel level, FreeMode mode) {
    m_pool.PreLoadGameObject(source, cacheCount, parent, level, mode);
  }

  void FreeToPool(Ref<Node> object, FreeMode mode) { m_pool.FreeToPool(object, mode); }
  /// Destroys one copy, or all.
  void Dispose(Ref<Node> object) { m_pool.FreeToDispose(object); }
  void Dispose() { m_pool.DisposeAll(); }
  // State::Update calls this in loading frames too, after the state's own update hooks.
  void Update() { m_pool.PoolUpdate(); }

 private:
  // Being a plain member, it is destroyed together with its owner and must not be used through a
  // state that is gone.
  GameObjectPool m_pool;
};

}  // namespace lh
