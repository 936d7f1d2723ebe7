#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/scene/node.h"

namespace lh {

class StateObjectPool;
class UIAgileObject;
enum class AgileMode1Type : int32_t;
enum class UITweenType : int32_t;

/// Whether a player puts its object back as it was when it is disabled or destroyed. `None` leaves that to the mode.
enum class OriginalType { None, Open, Close };

/// The builder of one run of a named animation: get one from `AgileManager`, chain its settings and call `Play`. At the
/// start it hands the settings to a `UIAgileObject`, which does the playing; at the end it goes back to the manager.
/// The modes differ in what they animate. Chain a mode's own settings first, and these after them.
///
/// Misuse and unknown animations throw `std::logic_error`.
class BaseMode : public Tracked {
 public:
  using ObjectAction = Callback<void(Ref<Node>)>;

  BaseMode(const BaseMode&) = delete;

  // Targets, for the tweens that leave them to the caller. Points are in the world, and angles in degrees.

  /// Once a run.
  virtual BaseMode& MoveFromTo(DVec3 from, DVec3 to);
  /// After `MoveFromTo`.
  virtual BaseMode& ThenMoveTo(DVec3 to);
  /// Without `MoveFromTo` the move starts at the world's origin.
  virtual BaseMode& MoveTo(DVec2 to);
  BaseMode& ScaleTo(Vec3 to);
  BaseMode& ScaleFromTo(Vec3 from, Vec3 to);
  BaseMode& RotateTo(Vec3 to);
  BaseMode& RotateFromTo(Vec3 from, Vec3 to);
  /// Turns towards a point, unless `RotateTo` gives an angle.
  virtual BaseMode& RotateToPosition(DVec3 point, Vec3 offset);
  virtual BaseMode& RotateToPosition(DVec3 point);

  // Manner.

  /// Counts from when the builder was handed out.
  virtual BaseMode& Delay(float seconds);
  /// Played at the start.
  virtual BaseMode& Sound(std::string name);
  BaseMode& Depth(int depth);
  /// Leaves out those kinds of tween.
  BaseMode& Ignore(bool position, bool scale, bool alpha, bool rotation, bool color);
  /// Multiplies durations: 2 plays at half speed.
  BaseMode& SetTimeScale(float timeScale);
  BaseMode& AutoOriginal();
  BaseMode& BanOriginal();

  // Animations to start on other objects: open a group, then fill it.

  virtual BaseMode& OpenStartTrigger();
  virtual BaseMode& OpenEndTrigger();
  /// A main target takes over the groups that follow.
  virtual BaseMode& SetTriggers(std::string agileName, Ref<Node> target, bool isMain);

  // Callbacks. Each is called once, except that for tweens.

  /// With the animated object, before it moves.
  BaseMode& OnStart(ObjectAction callback);
  /// That far into the run, and no sooner than the condition holds. The start throws if the run is shorter.
  BaseMode& TimeAction(float seconds, ObjectAction action, Callback<bool()> condition = {});
  /// With the step, the number of its finished tweens, and the kind of this one.
  BaseMode& OnTweenComplete(Callback<void(int, int, UITweenType)> callback);
  /// After the first step.
  BaseMode& OnSubItemComplete(Callback<void(int)> callback);
  BaseMode& OnSubItemComplete(Callback<void(int, Ref<Node>)> callback);
  /// With the name of the first triggered animation to finish.
  BaseMode& OnTriggerComplete(Callback<void(const std::string&)> callback);
  BaseMode& OnAllComplete(Action callback);

  // Continuing on the same object.

  /// From inside the completion callback: keeps the builder and its player for `GoOn`.
  BaseMode& HangOn();
  /// Clears the settings for the next animation. A completion callback set before the last one has returned is lost.
  virtual BaseMode& GoOn(std::string agileName);
  bool IsHangOn() const { return m_hangOn; }

  /// Starts at once, or when the delay has passed.
  virtual void Play();

  /// In seconds, with the delay until it has passed; an endless tween counts only until it begins.
  float GetDuration();
  float GetStartTime() const { return m_startTime; }
  float GetDelay() const { return m_delay; }
  void ClearDelay() { m_delay = 0; }
  /// Whether the object that it was to animate has been destroyed since it was handed out.
  virtual bool HasLostTarget() const { return false; }

 protected:
  BaseMode() = default;

  /// Forgets the last run's settings and callbacks, but not its player.
  virtual void Reset();
  /// Resets the builder for a new caller.
  void Begin(std::string agileName);
  /// The player for a run that starts now.
  virtual Ref<UIAgileObject> GetAgile();
  /// Readies `m_agileObj`, or logs that there is none. Each mode goes on to start it.
  virtual void PlayAgile();
  /// Plays the animation; at its end the caller is told, and then the mode's `Finish` runs unless it hangs on.
  void StartPlayer();
  /// Gives back what the run took, and the builder.
  virtual void Finish() = 0;
  /// For `Finish`: the builder is no longer its caller's.
  void EndWork();
  /// Forgets the caller's callbacks of a run that will never end.
  void DropCallbacks();

  /// A blank flying copy from the current state's pool, out of sight.
  static Ref<UIAgileObject> Get(AgileMode1Type kind);
  /// Logs an error if not.
  bool HasFlyingCopy() const;
  static StateObjectPool& Pool();
  /// Hides the object, and destroys it in a frame in which no run waits.
  static void DestroyLater(Ref<Node> object);
  /// Puts an object under a parent, right on it, unturned and at its scale.
  static void Attach(Ref<Node> object, Ref<Node> parent);
  static bool IsSet(DVec3 vector);

  OriginalType m_resetOriginal = OriginalType::None;
  float m_startTime = 0;
  int m_agileOrder = 1;
  std::string m_agileName;
  DVec3 m_from{0};
  std::vector<DVec3> m_to;
  bool m_fromToCallFlag = false;
  Vec3 m_rotateTo{0};
  Vec3 m_rotateFrom{0};
  ObjectAction m_onStart;
  Ref<UIAgileObject> m_agileObj;

 private:
  enum class TriggerMode { None, End, Start };

  struct Trigger {
    std::string agileName;
    Ref<Node> target;
    bool isMain = false;
  };
  using TriggerGroup = std::vector<Trigger>;

  struct PlannedAction {
    float seconds = 0;
    ObjectAction action;
    Callback<bool()> condition;
  };

  BaseMode& OpenTrigger(TriggerMode mode, const char* misuse);
  std::vector<TriggerGroup>& TriggerGroups(TriggerMode mode);

  void TakePlayer();
  void HandOverTargets();
  void HandOverTriggers();
  void HandOverCallbacks();
  void HandOverManner();
  void HandOverTimeActions();
  void Complete();

  float m_delay = 0;
  bool m_isWorking = false;
  bool m_hangOn = false;
  int m_goOnCounter = 0;
  Vec3 m_scaleTo{0};
  Vec3 m_scaleFrom{0};
  DVec3 m_rotateToPos{0};
  Vec3 m_rotateStartOffset{0};
  std::string m_sound;
  float m_totalPlayTime = 0;
  float m_timeScale = 1;
  bool ignorePos = false;
  bool ignoreScale = false;
  bool ignoreAlpha = false;
  bool ignoreRotation = false;
  bool ignoreColor = false;

  /// Which kind of group was opened last.
  TriggerMode triggerMode = TriggerMode::None;
  std::vector<TriggerGroup> m_StartTriggers;
  std::vector<TriggerGroup> m_EndTriggers;
  std::vector<PlannedAction> m_modeTimeActions;

  Action m_onAll;
  Callback<void(int)> m_onSingle;
  Callback<void(int, Ref<Node>)> m_onSingle1;
  Callback<void(const std::string&)> m_onTrigger;
  Callback<void(int, int, UITweenType)> m_onTween;
};

}  // namespace lh
