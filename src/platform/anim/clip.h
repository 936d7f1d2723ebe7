#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/assets/asset.h"

namespace lh {

/// A keyframed animation of a node and the nodes below it, played by a `ClipPlayer`.
class Clip final : public Asset {
 public:
  /// What a track drives. Colours go to the node's sprite, graphic or text; `Alpha` goes to its opacity group instead
  /// if it has one. `Active` is on from a half upwards. `Sprite` picks one of the track's sprites by its number.
  enum class Channel { X, Y, Z, AngleX, AngleY, AngleZ, ScaleX, ScaleY, Red, Green, Blue, Alpha, Active, Sprite };

  struct Track {
    std::string path;  ///< From the player's node, which itself is "".
    Channel channel = Channel::X;
    /// The curve is added to the position or angle at which the node rests, or multiplies its scale or colour: so
    /// one clip fits any node.
    bool relative = false;
    Curve curve;
    std::vector<std::string> sprites;
    LH_JSON_FIELDS(path, channel, relative, curve, sprites);
  };

  /// A named moment, which the player announces when it passes.
  struct Cue {
    float time = 0;
    std::string name;
    LH_JSON_FIELDS(time, name);
  };

  static constexpr float kShortest = 0.01f;

  using Asset::Asset;

  /// Reads what `Encode` wrote. Throws `std::runtime_error` on anything else.
  static std::shared_ptr<Clip> Decode(std::string_view bytes);
  std::string Encode() const;

  /// The names of the cues from `from` up to but not including `to`, in order, however many rounds of a loop that is.
  std::vector<std::string> CuesBetween(double from, double to) const;

  float length = 0;  ///< In seconds.
  Wrap wrap = Wrap::Clamp;
  std::vector<Track> tracks;
  std::vector<Cue> cues;  ///< In order of time.
  LH_JSON_FIELDS(length, wrap, tracks, cues);
};

}  // namespace lh
