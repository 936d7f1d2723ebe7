#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"

namespace lh {

class Node;
class Timeline;

/// A handle to a value that changes over time.
///
///     m_tween = Tween::Scale(panel, Vec3(1), 0.2f).With(Ease::OutBack).OnComplete({this, &Tip::Shown}).Play();
///
/// A tween is made paused, and reads its start value when it starts: after `Play` and its delay. Once playing it needs
/// no handle. It ends by completing, by `Kill`, or without a word when its target or owner is gone; after that, and on
/// a default-made handle, every call is harmless. Callbacks may make, play and kill any tween, their own too, and
/// an exception from one is logged.
class Tween {
 public:
  static constexpr int kEndless = -1;

  enum class Repeat { Restart, PingPong };
  enum class PathShape { Straight, Smooth };
  /// `Exact` turns by the whole difference, even beyond 360 degrees.
  enum class Turn { Shortest, Exact };
  /// A part of a node's local pose.
  enum class Pose { Position, Scale, Angles };

  struct ShakeStyle {
    int vibrations = 10;
    float randomness = 90;  ///< By how many degrees a swing may stray from straight back.
    bool fade_out = true;
  };

  struct PunchStyle {
    int vibrations = 10;
    float elasticity = 1;  ///< How far it swings back beyond the start, as a share of the punch.
  };

  Tween() = default;

  // Tweens of a node, in its parent's space unless they say "World". They ease with `Ease::OutQuad`.

  [[nodiscard]] static Tween Move(Ref<Node> node, Vec3 to, float seconds);
  [[nodiscard]] static Tween MoveX(Ref<Node> node, float to, float seconds);
  [[nodiscard]] static Tween MoveY(Ref<Node> node, float to, float seconds);
  [[nodiscard]] static Tween MoveInWorld(Ref<Node> node, DVec3 to, float seconds);
  [[nodiscard]] static Tween Scale(Ref<Node> node, Vec3 to, float seconds);
  [[nodiscard]] static Tween ScaleX(Ref<Node> node, float to, float seconds);
  [[nodiscard]] static Tween ScaleY(Ref<Node> node, float to, float seconds);
  [[nodiscard]] static Tween Rotate(Ref<Node> node, Vec3 to, float seconds, Turn turn = Turn::Shortest);

  /// From where the node stands through all the points. The easing is of distance, however the points are spaced.
  [[nodiscard]] static Tween Follow(Ref<Node> node, const std::vector<Vec3>& points, float seconds, PathShape shape);
  [[nodiscard]] static Tween FollowInWorld(Ref<Node> node, std::vector<DVec3> points, float seconds, PathShape shape);

  /// Both swing about the start value, at an even pace, and end on it. A shake leaves the game's random numbers alone.
  [[nodiscard]] static Tween Shake(Ref<Node> node, Pose pose, Vec3 strength, float seconds, ShakeStyle style);
  [[nodiscard]] static Tween Punch(Ref<Node> node, Pose pose, Vec3 punch, float seconds, PunchStyle style);

  // Tweens of anything that `Lerp` takes: a number, a vector, a colour.

  /// `Tween::Value(this, 0.0f, 1.0f, 0.3f, [this](float fill) { ... })`
  template <class T, class Set>
  [[nodiscard]] static Tween Value(Bond owner, T from, T to, float seconds, Set set) {
    return Between(owner, Constant(from), set, to, seconds);
  }

  /// The start value comes from `get()`.
  template <class Get, class Set>
  [[nodiscard]] static Tween Between(Bond owner, Get get, Set set, std::decay_t<std::invoke_result_t<Get>> to,
                                     float seconds) {
    return Make(owner, seconds, [=]() -> Writer {
      return [=, from = get()](float share) { set(share == 1 ? to : Lerp(from, to, share)); };
    });
  }

  /// `Tween::Property(camera, &Camera::Size, &Camera::SetSize, 4.5f, 0.5f)`
  template <class Target, class Get, class Set>
  [[nodiscard]] static Tween Property(Ref<Target> target, Get get, Set set,
                                      std::decay_t<std::invoke_result_t<Get, Target&>> to, float seconds) {
    const auto read = [=] { return std::invoke(get, *target); };
    const auto write = [=](const auto& value) { std::invoke(set, *target, value); };
    return Between(target, read, write, to, seconds);
  }

  // Sequences: `Tween::Sequence().Then(rise).Alongside(grow).Wait(1).Then(fall).Play()`

  /// It takes over the tweens it is given, which must be finite and not yet played, and ends without a word when the
  /// target of any of them is gone. It has no easing of its own unless it is given one.
  [[nodiscard]] static Tween Sequence();
  Tween Then(const Tween& next) const;
  /// Starts together with the tween that `Then` added last.
  Tween Alongside(const Tween& other) const;
  Tween Wait(float seconds) const;

  // Settings

  Tween With(Ease ease) const;
  /// The curve is read from 0 to 1.
  Tween With(Curve curve) const;
  /// Waited once, before the first run.
  Tween Delay(float seconds) const;
  /// How many runs in all; 0 means one. With `PingPong` every second run goes backwards.
  Tween Loops(int runs, Repeat repeat = Repeat::Restart) const;

  /// Each replaces the one set before. A start action runs before the start value is read.
  Tween OnStart(Action action) const;
  Tween OnUpdate(Action action) const;
  Tween OnComplete(Action action) const;

  // Control

  Tween Play() const;
  void Pause() const;
  /// Ends it where it is, without any callback.
  void Kill() const;
  /// Jumps to the end and runs the callbacks that are due, inside this call. An endless tween is only killed.
  void Complete() const;

  /// Made and not yet ended, whether playing or paused. Already false inside its completion action.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsEndless() const;

  /// The engine's calls: once a frame, and at shutdown.
  static void UpdateAll(float seconds);
  static void KillAll();

 private:
  friend class Timeline;

  /// Writes the value that lies a share of the way from the start to the end.
  using Writer = Callback<void(float)>;

  template <class T>
  static auto Constant(T value) {
    return [value] { return value; };
  }

  /// `begin` runs when the tween starts.
  static Tween Make(Bond owner, float seconds, Callback<Writer()> begin);
  static Tween Axis(Ref<Node> node, Pose pose, int axis, float to, float seconds);
  static Tween Swing(Ref<Node> node, Pose pose, std::vector<Vec3> offsets, float seconds);

  template <class Change>
  Tween Edit(Change change) const;

  std::shared_ptr<Timeline> m_timeline;
};

}  // namespace lh
