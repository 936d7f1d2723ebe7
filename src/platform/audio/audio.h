#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh {

/// Plays `Sound` assets by name: any number of effects, and one looping piece of music.
///
/// What is playing follows the frame clock, not the sound device, so the game behaves the same with a device and
/// without one. Fades are in seconds, and 0 means at once. A name that no open bundle holds is a content fault.
class Audio {
 public:
  /// Makes the sounds audible. Where there is no sound device it says so in the log and the game stays silent.
  static void OpenDevice();
  static void CloseDevice();

  /// Starts an effect. Asked for several times in one frame, it sounds once.
  static void Play(std::string_view name, float volume = 1);
  /// Starts an effect that repeats until it is stopped.
  static void PlayLooped(std::string_view name, float volume = 1);
  /// Stops everything of that name. A name that is not playing, or does not exist, is no fault.
  static void Stop(std::string_view name, float fade_out = 0);
  /// Whether that effect or music is under way, and neither paused nor fading to a stop.
  static bool IsPlaying(std::string_view name);

  /// Replaces the music at once, starting from the beginning. Does nothing while music is disabled.
  static void PlayMusic(std::string_view name, float volume = 1);
  static void StopMusic(float fade_out = 0);
  /// Disabling stops the music; enabling starts none by itself.
  static void EnableMusic(bool enabled);
  static bool IsMusicPaused();

  /// Holds everything that is playing now. What is started afterwards plays as usual.
  static void Pause(float fade_out = 0);
  static void Resume(float fade_in = 0);

  /// Overall volumes, from 0 to 1.
  static void SetEffectsVolume(float volume);
  static void SetMusicVolume(float volume);

  /// The names of the latest effects and music that were asked for and found, oldest first.
  static std::vector<std::string> Played();
  static constexpr size_t kPlayedKept = 256;

  /// The engine's call, once a frame.
  static void Update(float seconds);
};

}  // namespace lh
