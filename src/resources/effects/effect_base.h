#pragma once

#include <memory>
#include <string>

#include "platform/core/callback.h"
#include "platform/scene/node.h"

namespace lh {

/// One showing of a visual effect: made by `EffectManager::CreateEffect`, placed, played and forgotten.
///
///     EffectManager::Instance->CreateEffect<ParticleEffect>(name)->SetPosition(place)->SetDelay(0.2f)->Play();
///
/// Its node is hidden until it plays, and goes back to the state's pool when it has finished. An effect whose template
/// is missing has no node, and does nothing.
class EffectBase : public std::enable_shared_from_this<EffectBase> {
 public:
  using Ptr = std::shared_ptr<EffectBase>;

  virtual ~EffectBase() = default;

  void InitEffect(Ref<Node> object);
  Ref<Node> EffectObj() const { return effectObj; }
  /// The game time at which a delayed effect is due.
  float StartTime() const { return startTime; }

  /// Starts it, at once or after its delay.
  void Play();
  void Stop();
  /// Whether it has finished.
  virtual bool CanRecovery() const = 0;
  virtual float GetDuration() const = 0;
  virtual Ptr SetDuration(float duration) = 0;

  /// Runs `execTime` seconds from now, plus the delay that is set so far; whether or not the effect plays. Throws
  /// `std::invalid_argument` for a negative time.
  Ptr SetCallBack(Action callback, float execTime);
  /// Puts it inside the target; or beside it, to follow it at the offset.
  Ptr SetTarget(Ref<Node> newTarget, bool child);
  Ptr SetOffset(Vec3 localOffset);
  /// In the world.
  Ptr SetPosition(DVec3 position);
  Ptr SetLocalPosition(Vec3 position);
  Ptr SetRotation(Vec3 angles);
  Ptr SetScale(Vec3 scale);
  /// As `AppExtensions::SetLayer`: for the nodes below the effect's own.
  Ptr SetLayer(int layer);
  Ptr SetDelay(float seconds);
  /// The sound and the action that go with the start.
  Ptr SetAudio(std::string sound);
  Ptr OnStart(Action action);

  /// Moves it to its target's local position plus the offset.
  void SyncPosition();

 protected:
  virtual void InitData() = 0;
  virtual void PlayEffect() = 0;
  virtual void StopEffect() = 0;

  Ref<Node> effectObj;
  float delay = 0;

 private:
  void StartNow();

  Ref<Node> target;
  std::string audio;
  float startTime = 0;
  bool asChild = false;
  Vec3 offset{0};
  Action onStart;
};

}  // namespace lh
