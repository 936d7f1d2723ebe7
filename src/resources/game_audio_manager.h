#pragma once

#include <memory>
#include <string>

namespace lh {

/// The one way in which the game plays sounds and music. It passes each call on to the installed controller if the
/// player's switch for that kind of audio is on; before `Init` it does nothing. Times are in seconds.
class GameAudioManager {
 public:
  /// What does the playing. It is also the one that changes the switches.
  class IAudioController {
   public:
    virtual ~IAudioController() = default;

    virtual void PlaySound(const std::string& sound) = 0;
    virtual void PlaySound(const std::string& sound, float delay) = 0;
    virtual void PlayMusic(const std::string& music) = 0;
    virtual void OpenMusic() = 0;
    virtual void CloseMusic() = 0;
    virtual void Pause(float fadeOut) = 0;
    virtual void StopMusic(float fadeOut) = 0;
    virtual void StopSound(const std::string& soundName, float fadeOut) = 0;
    virtual void UnPause(float fadeOut) = 0;
    virtual void AutoPlayMusic() = 0;
    virtual void OpenSound() = 0;
    virtual void CloseSound() = 0;
    virtual void PlayMultipleSound(const std::string& sound, int times, float interval, float delay) = 0;
    virtual void Update() = 0;
    virtual void Destory() = 0;
  };

  static void Init(std::shared_ptr<IAudioController> controller);

  // While sound effects are on.
  static void PlaySound(const std::string& sound);
  static void PlaySound(const std::string& sound, float delay);
  static void PlayMultipleSound(const std::string& sound, int times, float interval, float delay);
  static void StopSound(const std::string& soundName, float fadeOut);
  static void CloseSound();

  // While music is on.
  static void PlayMusic(const std::string& music);
  /// Plays the music that belongs to the current state.
  static void AutoPlayMusic();
  static void StopMusic(float fadeOut);
  static void Pause(float fadeOut);
  static void UnPause(float fadeOut);
  static void CloseMusic();

  // While that switch is off.
  static void OpenSound();
  static void OpenMusic();

  // Always.
  static void Update();
  static void Destory();
};

}  // namespace lh
