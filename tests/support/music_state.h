/*
 * Swallows the audio calls it overrides, so that a test hears nothing and can read from one flag
 * whether the last of `Pause` and `UnPause` was a pause.
 */
#pragma once

#include "resources/game_audio_manager.h"

namespace lh {

/// Notes whether the music is paused.
class MusicState final : public GameAudioManager::IAudioController {
 public:
  void PlaySound(const std::string&) override {}
  void PlaySound(const std::string&, float) override {}
  void PlayMusic(const std::string&) override {}
  void OpenMusic() override {}
  void CloseMusic() override {}
  void Pause(float) override { paused = true; }
  void StopMusic(float) override {}
  void StopSound(const std::string&, float) override {}
  void UnPause(float) override { paused = false; }
  void AutoPlayMusic() override {}
  void OpenSound() override {}
  void CloseSound() override {}
  void PlayMultipleSound(const std::string&, int, float, float) override {}
  void Update() override {}
  void Destory() override {}

  // A flag, not a count: one `UnPause` undoes two calls of `Pause`.
  bool paused = false;
};

}  // namespace lh
