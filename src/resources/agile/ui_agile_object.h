#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/callback.h"
#include "platform/scene/component.h"
#include "resources/agile/agile.h"
#include "resources/agile/agile_paint.h"

namespace lh {

class ClipPlayer;
class ParticleEffect;

/// Plays a named animation of `AgileDB` on its node: one step after another, each with up to five tweens at once.
///
///     node->GetOrAdd<UIAgileObject>()->ThenMoveTo(goal).OnAllComplete({this, &Counter::Bump}).Play("common_fly");
///
/// Callbacks run inside the tween engine's update. The finished callback and `OnComplete` may play any animation on
/// this player; the step and tween callbacks must not start one of several steps.
///
/// In a template: `id`, `fixOriginal`. A clone takes these two and starts at rest.
class UIAgileObject : public Component {
 public:
  /// `Looping` is a step that started nothing with an end.
  enum class AnimState { None, Played, Playing, Prepare, Looping };

  /// An animation to start on another object.
  struct TriggerItem {
    std::string Agile;
    Ref<Node> TriggerTarget;
    bool IsMain = false;  ///< The target takes over the trigger lists that are still waiting.
  };

  using StepCallback = Callback<void(int step)>;
  using TweenCallback = Callback<void(int step, int completed, UITweenType kind)>;
  using TriggerCallback = Callback<void(const std::string& agileName)>;

  static constexpr std::string_view DebugTag = "UIAgileObject";

  /// The values of `triggerMode`. The animation manager's builder numbers its own the other way round.
  static constexpr int kNoTriggers = 0;
  static constexpr int kStartTriggers = 1;
  static constexpr int kEndTriggers = 2;

  UIAgileObject() = default;
  UIAgileObject(const UIAgileObject& original);

  // The values that the "Target" kinds of tweener take. Points are in the world.

  /// Also puts the object at `from` now.
  UIAgileObject& MoveFromTo(DVec3 from, DVec3 to);
  UIAgileObject& ThenMoveTo(DVec3 to);
  UIAgileObject& ScaleFromTo(Vec3 from, Vec3 to);
  UIAgileObject& ScaleTo(Vec3 targetScale);
  UIAgileObject& RotateFromTo(Vec3 from, Vec3 to);
  UIAgileObject& RotateTo(Vec3 targetRotate);
  UIAgileObject& RotateToPos(DVec3 targetPos, Vec3 startOffset);

  // Triggers. Each `Open` begins a list, and each animation fires one list as it starts and one as it ends.

  UIAgileObject& OpenStartTrigger();
  UIAgileObject& OpenEndTrigger();
  /// These throw `std::logic_error` when they have no open list to add to.
  UIAgileObject& SetTrigger(TriggerItem triggerItem);
  UIAgileObject& SetTrigger(std::string triggerAgile, Ref<Node> triggerTarget, bool isMain);

  /// Once, when the animation has finished, or has come to a step that never ends.
  UIAgileObject& OnAllComplete(Action finishedCallback);
  /// Once, if the object is destroyed before the animation has finished, which then never finishes.
  UIAgileObject& OnLost(Action lostCallback);
  /// Once, for the next step that finishes. Steps count from 1.
  UIAgileObject& OnSubItemComplete(StepCallback animationCallback);
  /// For every tween that completes, until the animation has finished.
  UIAgileObject& OnTweenComplete(TweenCallback tweenerCallback);
  /// Whenever an animation that a trigger started has finished.
  UIAgileObject& OnTriggerComplete(TriggerCallback triggerCallback);

  /// Multiplies durations, but not delays.
  UIAgileObject& SetTimeScale(float timeScale);
  /// The sorting order that effects stand in front of or behind.
  UIAgileObject& PlayingDepth(int depth);
  /// Restore the original values when the object is next disabled or destroyed.
  UIAgileObject& ResetOriginal();
  /// Leaves these kinds out of the steps that start inside the next `Play`.
  void Ignore(bool pos, bool scale, bool alpha, bool rotation, bool color);

  /// Does nothing for a blank name, or while `State` is `Playing`.
  void Play(std::string_view agileName);
  /// Saves the original values now, as `Play` would.
  void Prepare();
  /// Drops the waiting steps and ends the current one: at its end values and with its callbacks, or where it is.
  /// Effects keep running. An animation that those callbacks start goes on, but yields to the next `Play`.
  void Stop(bool execComplete = true);

  /// Harmless without an effect.
  static void StopEffect(const std::shared_ptr<ParticleEffect>& effect);

  /// The players that have an animation in progress.
  static void StopAll();
  static int GetPlayingAgileCount();

  /// The tweens with an end that the current step has started, and those of them that have completed.
  int PlayingAnimCount() const { return m_playingTweenCount; }
  int PlayedAnimCount() const { return m_playedTweenCount; }

  /// What the opacity and colour tweens read and write.
  float alphaGet() const { return m_alphaValue; }
  void alphaSet(float alpha);
  Color colorGet() const { return m_colorValue; }
  void colorSet(Color color);
  /// Write to the object without counting as a change that `ResetToOriginalValue` undoes.
  void SetAlphaValue(float alpha);
  void SetColorValue(Color color);

  /// The pose, and the opacities of what the current animation fades or tints.
  void SaveOriginalValue();
  void ResetToOriginalValue();

  /// `from + moveOffset` in the parent's space, with the offset mirrored on each axis where it would leave the screen.
  Vec3 GetToLocalPos(Vec3 from, Vec3 moveOffset) const;

  void Print() const;
  void DebugError(std::string_view msg) const;

  void Configure(const Attributes& attributes) override;

  std::string id;  ///< How a window's schema addresses this player.
  /// Save the original values at the first play only, and go back to them before every step.
  bool fixOriginal = false;
  AnimState State = AnimState::None;
  int triggerMode = kNoTriggers;
  std::shared_ptr<AgileData> agileData;  ///< The step being played.

  DVec3 originalPos{0};
  Vec3 originalLocalPos{0};
  Vec3 originalScale{0};
  Vec3 originalRotate{0};

  bool ignorePos = false;
  bool ignoreScale = false;
  bool ignoreAlpha = false;
  bool ignoreRotation = false;
  bool ignoreColor = false;

 protected:
  /// When the last step has finished, before the finished callback.
  virtual void OnComplete();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr size_t kKindCount = 5;

  using TriggerList = std::shared_ptr<std::vector<TriggerItem>>;
  using TriggerQueue = std::shared_ptr<std::deque<TriggerList>>;

  // The flow of an animation (ui_agile_object.cpp)
  void StartOrQueueSteps(const Agile& agile);
  void StartStep(const std::shared_ptr<AgileData>& step);
  void StartNextSteps();
  void StartTween(UITweenType kind, const TweenerData& tweener);
  void CountAnimation(UITweenType kind);
  void FinishStep(UITweenType lastKind);
  void FinishAnimation();
  void ReportFinished();
  /// False once a callback has destroyed the player or begun another animation on it.
  bool IsStillOn(int run) const;
  void CheckSequence(int run) const;
  void Leave();
  /// The current step's tweener of that kind, or null if it cannot play or is to be ignored.
  const TweenerData* TweenerToPlay(UITweenType kind) const;
  Tween& TweenOf(UITweenType kind) { return m_tweens[static_cast<size_t>(kind)]; }

  // Colours, clips and effects (ui_agile_object_looks.cpp)
  void CollectPaint();
  void PrepareClip();
  void OnTweenStarted(UITweenType kind, const TweenerEffectData* effectData);
  void StartClip();
  std::shared_ptr<ParticleEffect> PlayParticle(const TweenerEffectData& effectData) const;

  // Triggers (ui_agile_object_triggers.cpp)
  UIAgileObject& OpenTriggers(int mode, const TriggerQueue& queue);
  void FireStepTriggers(const std::vector<std::string>& objects, const std::vector<std::string>& agiles, int count);
  void FireNextTriggers(TriggerQueue UIAgileObject::*queue);
  Ref<UIAgileObject> InitTrigger(Node& object);

  // From tweeners to paused tweens (ui_agile_object_tweens.cpp)
  void ResetAnimation();
  Tween Build(UITweenType kind);
  Tween BuildMove(const TweenerData_Pos& data);
  Tween BuildRelativeMove(const TweenerData_Pos& data);
  Tween BuildTargetMove(const TweenerData_Pos& data);
  Tween BuildBend(const TweenerData_Pos& data, Vec3 origin, Vec3 end) const;
  Tween BuildScale(const TweenerData_Scale& data);
  Tween BuildRotation(const TweenerData_Rotation& data);
  Tween BuildFade(const TweenerData_Alpha& data);
  Tween BuildTint(const TweenerData_Color& data);
  bool LocaliseTargets();
  float DurationOf(const TweenerData& data) const { return data.duration * m_timeScale; }

  std::shared_ptr<Agile> m_currentAgile;
  std::string m_agileName;
  int m_agileSubCode = 0;
  std::deque<std::shared_ptr<AgileData>> m_playSequence;
  /// Counts the animations begun, which tells a caller of callbacks whether they began another.
  int m_run = 0;

  /// By `UITweenType`.
  std::array<Tween, kKindCount> m_tweens;
  /// Weak, since the node of a finished effect soon serves another.
  std::array<std::weak_ptr<ParticleEffect>, kKindCount> m_effects;
  Ref<ClipPlayer> m_animation;
  int m_playingTweenCount = 0;
  int m_playedTweenCount = 0;

  Action m_finishedCallback;
  Action m_lostCallback;
  StepCallback m_animationCallback;
  TweenCallback m_tweenCallback;
  TriggerCallback m_onTriggerCallback;

  TriggerQueue m_startTriggers = std::make_shared<TriggerQueue::element_type>();
  TriggerQueue m_endTriggers = std::make_shared<TriggerQueue::element_type>();
  TriggerList m_currentTrigger = std::make_shared<TriggerList::element_type>();

  /// In the world when given; a target move turns them into the parent's space.
  std::vector<DVec3> m_to;
  Vec3 m_scaleFrom{0};
  Vec3 m_scaleTo{0};
  Vec3 m_rotateFrom{0};
  Vec3 m_rotateTo{0};
  DVec3 m_rotateToPos{0};
  Vec3 m_rotateOffset{0};
  float m_timeScale = 1;
  int m_sortingOrder = 0;

  AgilePaint m_paint;
  float m_alphaValue = 0;
  Color m_colorValue;
  bool m_colorChange = false;
  bool m_hasOriginal = false;
  bool m_hasfixOriginal = false;
  bool m_resetOriginal = false;
};

}  // namespace lh
