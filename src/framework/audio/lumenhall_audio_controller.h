#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "resources/game_audio_manager.h"

namespace lh {

class Node;

/// What plays behind `GameAudioManager`. It picks the music for the current state, keeps the queue of delayed sounds,
/// and changes the player's two switches. The boot makes it once the audio bundles are in.
class LumenhallAudioController final : public GameAudioManager::IAudioController {
 public:
  LumenhallAudioController();

  void PlaySound(const std::string& sound) override;
  /// A queued sound plays when it is due, even if the state or the switch has changed by then.
  void PlaySound(const std::string& sound, float delay) override;
  void PlayMultipleSound(const std::string& sound, int times, float interval, float delay) override;
  void StopSound(const std::string& soundName, float fadeOut) override;

  /// Does nothing while the music is paused, or if it is this piece already.
  void PlayMusic(const std::string& music) override;
  /// Does nothing while the state is loading. In a state that has no music it turns the switch off.
  void AutoPlayMusic() override;
  void StopMusic(float fadeOut) override;
  /// These reach the sound effects too.
  void Pause(float fadeOut) override;
  void UnPause(float fadeOut) override;

  void OpenMusic() override;
  void CloseMusic() override;
  void OpenSound() override;
  void CloseSound() override;

  void Update() override;
  void Destory() override;

 private:
  /// A delayed sound, and the game time at which it is due.
  struct LumenhallAudioObject {
    std::string name;
    float startTime = 0;
  };

  Ref<Node> m_obj;
  std::vector<LumenhallAudioObject> m_audioObjects;
};

}  // namespace lh
