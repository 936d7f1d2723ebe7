/*
 * Configure stores the two volumes and OnWake applies them to the global Audio, so attributes must
 * be read before the component wakes.
 */
#include "framework/audio/audio_controller.h"

#include "platform/audio/audio.h"
#include "platform/scene/attributes.h"

namespace lh {

void AudioController::Configure(const Attributes& attributes) {
  attributes.Read("effectsVolume", m_effectsVolume);
  attributes.Read("musicVolume", m_musicVolume);
}

void AudioController::OnWake() {
  Audio::SetEffectsVolume(m_effectsVolume);
  Audio::SetMusicVolume(m_musicVolume);
}

void AudioController::OnDestroy() {
  Audio::StopMusic();
}

}  // namespace lh
