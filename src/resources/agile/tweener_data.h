#pragma once

#include <memory>
#include <string>

#include "platform/anim/curve.h"
#include "platform/core/json_record.h"
#include "platform/core/math.h"

// The tweener records of the animation database. Enumerations are stored as numbers, so their order must not change.

namespace lh {

/// `PingPong` runs forward once, like `Once`: a there-and-back motion is made with the curve.
enum class Style { Once, Loop, PingPong };

enum class UITweenType { Pos, Scale, Alpha, Rotate, Color };

enum class MoveType {
  MoveToRelativePos,
  MoveToTarget,
  MoveToShake,
  MoveToPunch,
  MoveToXYZ,
  MoveToXYZTarget,
  MoveToCircle,
};

/// `AutoScreen` mirrors an offset that would take the object off the screen.
enum class PosMode { Default, AutoScreen };

enum class ScaleType {
  ScaleToRelativeValue,
  ScaleToTarget,
  ScaleToShake,
  ScaleToPunch,
  ScaleToEdge,
  ScaleToAbsoluteValue,
  ScaleToXYZ,
  ScaleToXYZTarget,
};

enum class RotateType {
  RotateToRelativeValue,
  RotateToTarget,
  RotateToShake,
  RotateToPunch,
  RotateToAbsoluteValue,
  RotateToTargetNear,
  RotateToTargetPosition,
};

enum class TweenEffectSorting { None, Front, Back };

/// Whether a vector of a tweener counts as not given.
bool IsNearZero(Vec3 vector);

/// A visual effect that starts with a tween.
struct TweenerEffectData {
  std::string effect;  ///< Blank for none.
  float delay = 0;
  TweenEffectSorting sort = TweenEffectSorting::None;
  bool asChild = false;
  Vec3 scale{1};
  Vec3 offset{0};
  LH_JSON_FIELDS(effect, delay, sort, asChild, scale, offset);
};

/// One change of one property of an object: what all five kinds have in common. Times are in seconds.
///
/// Shakes and punches keep their strength in `to`, the number of swings in `from.x`, and their randomness or
/// elasticity in `from.y`. The "Target" kinds take their ends from the code that plays them.
struct TweenerData {
  virtual ~TweenerData() = default;

  /// True if it would change nothing.
  virtual bool IsEmpty() const { return true; }

  bool hanging = false;  ///< Not stored. While set, the tweener is not played.
  std::string id;        ///< The name of the step that uses it.
  Curve curve = Curve::Ramp();
  Style type = Style::Once;
  float duration = 0;
  float dely = 0;
  std::string sound;  ///< Played when the step starts, whatever the delay.
  std::shared_ptr<TweenerEffectData> effect;
  LH_JSON_FIELDS(id, curve, type, duration, dely, sound, effect);
};

struct TweenerData_Alpha final : TweenerData {
  bool IsEmpty() const override;

  float from = 0;
  float to = 0;
  LH_JSON_FIELDS_AFTER(TweenerData, from, to);
};

/// For a circle, `from` is the radius, the start angle and the direction, and `to.x` the number of turns.
struct TweenerData_Pos final : TweenerData {
  bool IsEmpty() const override;

  bool useCurve = false;  ///< Travel on a bend, whose control point lies `curveMoves` from the object.
  PosMode mode = PosMode::Default;
  Curve curve1 = Curve::Ramp();  ///< Eases y for the XYZ kinds, where `curve` eases x.
  MoveType posType = MoveType::MoveToRelativePos;
  Vec3 from{0};
  Vec3 to{0};
  Vec3 curveMoves{0};
  LH_JSON_FIELDS_AFTER(TweenerData, useCurve, mode, curve1, posType, from, to, curveMoves);
};

struct TweenerData_Scale final : TweenerData {
  bool IsEmpty() const override;

  Curve curve1 = Curve::Ramp();  ///< Eases y for the XYZ kinds, where `curve` eases x.
  ScaleType scaleType = ScaleType::ScaleToRelativeValue;
  Vec3 from{0};
  Vec3 to{0};
  LH_JSON_FIELDS_AFTER(TweenerData, curve1, scaleType, from, to);
};

struct TweenerData_Rotation final : TweenerData {
  bool IsEmpty() const override;

  RotateType rotateType = RotateType::RotateToRelativeValue;
  Vec3 from{0};
  Vec3 to{0};
  LH_JSON_FIELDS_AFTER(TweenerData, rotateType, from, to);
};

struct TweenerData_Color final : TweenerData {
  bool IsEmpty() const override;

  Color from;
  Color to;
  bool hdr = false;  ///< Drive the glow, which may exceed 1, and leave the object's own colour alone.
  LH_JSON_FIELDS_AFTER(TweenerData, from, to, hdr);
};

}  // namespace lh
