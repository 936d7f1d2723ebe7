#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ordered_map.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/particle_effect.h"

namespace lh {

/// An action that an effect has asked for at a certain game time.
struct EffectCallback {
  float execTime = 0;
  Action callback;
};

/// Runs the visual effects: it starts the delayed ones, keeps followers at their targets, runs timed callbacks, and
/// gives the nodes of finished effects to the current state's pool. The boot makes the one instance.
class EffectManager final : public Tracked {
 public:
  static inline Ref<EffectManager> Instance;

  /// Throws `std::logic_error` if there is an instance already.
  EffectManager();
  EffectManager(const EffectManager&) = delete;

  /// An effect on a copy of that template from the current state's pool. One that is never played keeps its copy until
  /// the state is unloaded.
  template <std::derived_from<EffectBase> T>
  std::shared_ptr<T> CreateEffect(const std::string& name) {
    const auto effect = std::make_shared<T>();
    effect->InitEffect(CreateEffectObject(name));
    return effect;
  }

  /// For every frame. A start action or a callback that throws is logged and dropped.
  void Update();
  /// Takes back every running effect at once, and drops the delayed ones and the callbacks.
  void RecoveryEffect();

  /// By the id of their nodes.
  const OrderedMap<int32_t, EffectBase::Ptr>& CurrentEffects() const { return currentEffects; }
  const std::vector<EffectBase::Ptr>& DelayEffects() const { return delayEffects; }
  const std::vector<EffectBase::Ptr>& SiblingEffects() const { return siblingEffects; }
  const std::vector<std::shared_ptr<EffectCallback>>& Callbacks() const { return callbacks; }

 private:
  friend class EffectBase;

  static Ref<Node> CreateEffectObject(const std::string& name);
  void StartDueEffects();
  void RunDueCallbacks();
  void RecoverFinishedEffects();
  void Recover(int32_t id);

  OrderedMap<int32_t, EffectBase::Ptr> currentEffects;
  std::vector<EffectBase::Ptr> delayEffects;
  std::vector<EffectBase::Ptr> siblingEffects;
  std::vector<std::shared_ptr<EffectCallback>> callbacks;
  float m_lastUpdateTime = 0;
};

}  // namespace lh
