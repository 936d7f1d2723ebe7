#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/sound.h"

namespace lh {

/// The sound device, for `Audio` alone. It plays what it is told under the caller's voice numbers and decides nothing;
/// an order for a voice that has ended, or for which there was no free channel, is ignored.
class Speaker {
 public:
  using VoiceId = uint64_t;

  /// None if there is no usable device.
  static std::unique_ptr<Speaker> Open();

  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;
  ~Speaker();

  void Start(VoiceId voice, const std::shared_ptr<const Sound>& sound, bool looped, float volume);
  void SetVolume(VoiceId voice, float volume);
  void SetPaused(VoiceId voice, bool paused);
  void Stop(VoiceId voice);

 private:
  struct Prepared;

  Speaker();
  std::optional<int> ChannelOf(VoiceId voice) const;

  std::vector<VoiceId> m_voice_on_channel;
  std::map<std::shared_ptr<const Sound>, std::unique_ptr<Prepared>> m_prepared;
};

}  // namespace lh
