#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"

namespace lh {

/// A sound effect or a piece of music: 16-bit samples, mono or interleaved stereo. It is stored as a plain WAV file.
class Sound final : public Asset {
 public:
  static constexpr int kSampleRate = 44100;

  Sound(std::string name, int channels, std::vector<int16_t> samples);

  /// Reads what `Encode` wrote. Throws `std::runtime_error` on anything else.
  static std::shared_ptr<Sound> Decode(std::string_view bytes);
  std::string Encode() const;

  int Channels() const { return m_channels; }
  std::span<const int16_t> Samples() const { return m_samples; }
  float Seconds() const;

 private:
  int m_channels;
  std::vector<int16_t> m_samples;
};

}  // namespace lh
