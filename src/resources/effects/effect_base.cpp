/*
 * Holds what the effect kinds have in common: the setters that place and time an effect, and the
 * way it gets started. Each setter returns the effect so that calls can be chained up to Play,
 * which either starts it or queues it with the manager. Once started, the effect sits in the
 * manager's lists, which keep it alive after the caller has dropped its pointer.
 */
#include "resources/effects/effect_base.h"

#include <stdexcept>
#include <utility>

#include "framework/util/app_extensions.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"

namespace lh {

void EffectBase::InitEffect(Ref<Node> object) {
  if (!object) {
    // The node stays empty, and Play, Stop and the placing setters test for that.
    return;
  }
  effectObj = object;
  audio.clear();
  delay = 0;
  offset = Vec3(0);
  onStart = nullptr;
  object->SetActive(false);
  InitData();
}

void EffectBase::Play() {
  if (!effectObj) {
    return;
  }
  if (delay == 0) {
    StartNow();
  } else {
    // The node stays hidden while it waits. When it is due, the manager sets the delay to 0 and
    // calls Play again, which then starts it rather than queueing it once more.
    startTime = Time::Now() + delay;
    EffectManager::Instance->delayEffects.push_back(shared_from_this());
  }
}

void EffectBase::StartNow() {
  const Ptr self = shared_from_this();
  effectObj->SetActive(true);
  EffectManager::Instance->currentEffects.TryAdd(effectObj->Id(), self);
  // Only an effect beside its target has to be moved each frame; a child moves with its parent.
  if (!asChild) {
    EffectManager::Instance->siblingEffects.push_back(self);
  }
  if (!audio.empty()) {
    GameAudioManager::PlaySound(audio);
  }
  onStart();
  PlayEffect();
}

void EffectBase::Stop() {
  if (effectObj) {
    StopEffect();
  }
}

EffectBase::Ptr EffectBase::SetCallBack(Action callback, float execTime) {
  if (execTime < 0) {
    throw std::invalid_argument("execTime 不能小于0!");
  }
  if (callback) {
    // The due time is fixed here: at time 10 with a delay of 0.2, an execTime of 0.5 gives 10.7. A
    // SetDelay later in the chain does not shift it.
    EffectManager::Instance->callbacks.push_back(
        std::make_shared<EffectCallback>(EffectCallback{Time::Now() + execTime + delay, std::move(callback)}));
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetTarget(Ref<Node> newTarget, bool child) {
  if (!effectObj) {
    Log::Error("effect prefab is empty！");
    return shared_from_this();
  }
  target = newTarget;
  asChild = child;
  if (asChild) {
    effectObj->SetParent(target);
    effectObj->SetLocalPosition(Vec3(0));
  } else {
    // Sharing the target's parent puts both in the same local space, so SyncPosition can use the
    // target's local position as it is.
    effectObj->SetParent(target->Parent(), Keep::World);
    SyncPosition();
  }
  // This overwrites an earlier SetScale, so a scale of one's own has to be set after the target.
  return SetScale(Vec3(1));
}

EffectBase::Ptr EffectBase::SetOffset(Vec3 localOffset) {
  offset = localOffset;
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetPosition(DVec3 position) {
  if (effectObj) {
    effectObj->SetWorldPosition(position);
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetLocalPosition(Vec3 position) {
  if (effectObj) {
    effectObj->SetLocalPosition(position);
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetRotation(Vec3 angles) {
  if (effectObj) {
    effectObj->SetLocalAngles(angles);
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetScale(Vec3 scale) {
  if (effectObj) {
    effectObj->SetLocalScale(scale);
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetLayer(int layer) {
  if (effectObj) {
    AppExtensions::SetLayer(effectObj, layer);
  }
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetDelay(float seconds) {
  delay = seconds;
  return shared_from_this();
}

EffectBase::Ptr EffectBase::SetAudio(std::string sound) {
  audio = std::move(sound);
  return shared_from_this();
}

EffectBase::Ptr EffectBase::OnStart(Action action) {
  onStart = std::move(action);
  return shared_from_this();
}

void EffectBase::SyncPosition() {
  if (effectObj && target) {
    effectObj->SetLocalPosition(target->LocalPosition() + offset);
  }
}

}  // namespace lh
