#pragma once

#include <array>
#include <string_view>

namespace lh::bake {

class Line;

/// The five things that a step can tween at once.
enum class Channel { Position, Scale, Rotation, Alpha, Color };

struct ChannelFacts {
  /// The table that holds its tweeners.
  std::string_view table;
  /// The member of a step that switches it on.
  std::string_view useFlag;
};

/// In the order of `Channel`.
inline constexpr std::array<ChannelFacts, 5> kChannels = {{
    {"TweenerPos", "usePos"},
    {"TweenerScale", "useScale"},
    {"TweenerRotate", "useRotation"},
    {"TweenerAlpha", "useAlpha"},
    {"TweenerColor", "useColor"},
}};

/// A kind of motion: one tween with good defaults, which a line may override.
struct AnimationFamily {
  std::string_view name;
  Channel channel;
  /// Written like the parameters of a line.
  std::string_view defaults;
};

/// The family that the line names; throws if there is none.
const AnimationFamily& AnimationFamilyOf(const Line& line);

}  // namespace lh::bake
