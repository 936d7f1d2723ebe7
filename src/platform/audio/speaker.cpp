/*
 * Plays voices on the channels of SDL_mixer. Start prepares a sound once, takes a free channel and
 * notes the voice's number against it; the other orders look the channel up by that number. An
 * entry stays until the channel is used again, and from then on orders for the older voice find
 * nothing.
 */
#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace lh {
namespace {

constexpr int kChannelCount = 48;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
constexpr int kForever = -1;

// Half volume becomes 64 of 128. Below 0 Mix_Volume would only query the volume, so the clamp is
// needed there too.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::optional<int> FreeChannel() {
  const int channel = Mix_GroupAvailable(-1);
  return channel < 0 ? std::nullopt : std::optional(channel);
}

}  // namespace

/// A sound in the device's own format.
struct Speaker::Prepared {
  explicit Prepared(const Sound& sound) {
    const std::string file = sound.Encode();
    // The loaded chunk has its own samples, so the file may go out of scope. A failed load leaves
    // the chunk null, which Start checks.
    chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE));
  }

  std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{nullptr, Mix_FreeChunk};
};

std::unique_ptr<Speaker> Speaker::Open() {
  const bool has_driver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (has_driver && Mix_OpenAudioDevice(Sound::kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr, 0) == 0) {
    return std::unique_ptr<Speaker>(new Speaker);
  }
  // Logged before the subsystem is shut down, while the error is still that of the failed call.
  Log::Info(std::string("No sound device, running silent: ") + SDL_GetError());
  if (has_driver) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return nullptr;
}

// The round brackets make one entry of 0 for each channel allocated. Audio numbers its voices from
// 1, so 0 matches none.
Speaker::Speaker() : m_voice_on_channel(Mix_AllocateChannels(kChannelCount)) {}

Speaker::~Speaker() {
  // Frees the chunks while the mixer is still open; the members' own destruction would come after
  // it has closed.
  m_prepared.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Start(VoiceId voice, const std::shared_ptr<const Sound>& sound, bool looped, float volume) {
  // The key keeps the sound alive, so no new sound can take over its address and find the wrong
  // chunk.
  std::unique_ptr<Prepared>& prepared = m_prepared[sound];
  if (!prepared) {
    prepared = std::make_unique<Prepared>(*sound);
  }
  const std::optional<int> channel = FreeChannel();
  if (!channel || !prepared->chunk) {
    return;
  }
  m_voice_on_channel[*channel] = voice;
  Mix_Volume(*channel, MixerVolume(volume));
  Mix_PlayChannel(*channel, prepared->chunk.get(), looped ? kForever : 0);
}

void Speaker::SetVolume(VoiceId voice, float volume) {
  if (const std::optional<int> channel = ChannelOf(voice)) {
    Mix_Volume(*channel, MixerVolume(volume));
  }
}

void Speaker::SetPaused(VoiceId voice, bool paused) {
  if (const std::optional<int> channel = ChannelOf(voice)) {
    (paused ? Mix_Pause : Mix_Resume)(*channel);
  }
}

void Speaker::Stop(VoiceId voice) {
  if (const std::optional<int> channel = ChannelOf(voice)) {
    Mix_HaltChannel(*channel);
  }
}

std::optional<int> Speaker::ChannelOf(VoiceId voice) const {
  const auto found = std::ranges::find(m_voice_on_channel, voice);
  return found == m_voice_on_channel.end() ? std::nullopt : std::optional<int>(found - m_voice_on_channel.begin());
}

}  // namespace lh
