/*
 * Converts between sample arrays and WAV files with one fixed 44-byte header layout. Encode builds
 * the header from the channel and byte counts; Decode builds the same header for the bytes it was
 * given and accepts the file only if the two are equal. So a WAV file with extra chunks, another
 * rate or another sample size is refused.
 */
#include "platform/audio/sound.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace lh {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV files are copied to and from memory as they are");

/// The start of a WAV file of uncompressed samples.
struct WavHeader {
  WavHeader(int channel_count, size_t sample_bytes)
      : file_bytes(sizeof(WavHeader) - sizeof(file_tag) - sizeof(file_bytes) + sample_bytes),
        channels(channel_count),
        data_bytes(sample_bytes) {}

  bool operator==(const WavHeader&) const = default;

  char file_tag[4] = {'R', 'I', 'F', 'F'};
  uint32_t file_bytes;
  char format_tag[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  uint32_t format_bytes = 16;
  uint16_t encoding = 1;
  // Stands before the two sizes worked out from it, as members are initialised in order of
  // declaration. Stereo gives 44100 * 2 * 2 = 176400 bytes per second and 4 per frame.
  uint16_t channels;
  uint32_t frames_per_second = Sound::kSampleRate;
  uint32_t bytes_per_second = frames_per_second * channels * sizeof(int16_t);
  uint16_t bytes_per_frame = channels * sizeof(int16_t);
  uint16_t bits_per_sample = 16;
  char data_tag[4] = {'d', 'a', 't', 'a'};
  uint32_t data_bytes;
};
static_assert(sizeof(WavHeader) == 44);

}  // namespace

Sound::Sound(std::string name, int channels, std::vector<int16_t> samples)
    : Asset(std::move(name)), m_channels(channels), m_samples(std::move(samples)) {}

std::shared_ptr<Sound> Sound::Decode(std::string_view bytes) {
  WavHeader header(0, 0);
  if (bytes.size() <= sizeof(header)) {
    throw std::runtime_error("the sound is empty");
  }
  std::memcpy(&header, bytes.data(), sizeof(header));
  bytes.remove_prefix(sizeof(header));
  const bool is_mono_or_stereo = header.channels == 1 || header.channels == 2;
  // The channel count is checked first, so bytes_per_frame is not 0 when the last test divides by
  // it.
  if (!is_mono_or_stereo || header != WavHeader(header.channels, bytes.size()) ||
      bytes.size() % header.bytes_per_frame != 0) {
    throw std::runtime_error("the sound is not a whole 16-bit WAV file at 44100 Hz");
  }
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  // Copied, as the bytes of a string_view need not be aligned for int16_t.
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  return std::make_shared<Sound>("", header.channels, std::move(samples));
}

std::string Sound::Encode() const {
  const size_t sample_bytes = Samples().size_bytes();
  const WavHeader header(m_channels, sample_bytes);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
  return bytes.append(reinterpret_cast<const char*>(m_samples.data()), sample_bytes);
}

float Sound::Seconds() const {
  // Two channels with 88200 samples are 44100 frames, which last 1 second.
  return static_cast<float>(m_samples.size() / m_channels) / kSampleRate;
}

}  // namespace lh
