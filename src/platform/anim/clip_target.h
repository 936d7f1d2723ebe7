#pragma once

#include <optional>
#include <string>

#include "platform/anim/clip.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// One channel of one node that a `ClipPlayer` drives. It remembers the value at which the node rests, for relative
/// tracks: the one it found there, or the last that anybody else wrote.
class ClipTarget {
 public:
  explicit ClipTarget(const Clip::Track& track) : m_path(track.path), m_channel(track.channel) {}

  bool Serves(const Clip::Track& track) const { return m_channel == track.channel && m_path == track.path; }

  /// Writes any channel but `Active`, whose change calls into the game and so is the player's to make.
  void Write(Node& node, const Clip::Track& track, float value);

 private:
  std::string m_path;
  Clip::Channel m_channel;
  float m_rest = 0;
  std::optional<float> m_written;
};

}  // namespace lh
