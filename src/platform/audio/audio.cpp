/*
 * Keeps a list of voices that run on the frame clock and passes their state on to a speaker, if
 * one is open. Starting a sound looks it up by name, records the name and adds a voice; stopping,
 * pausing and resuming only change a voice's intent and its fade. Update then moves the clocks and
 * fades, tells the speaker and removes voices that are finished. All of it shares the one Mixer
 * without a lock, so the calls belong on one thread.
 */
#include "platform/audio/audio.h"

#include <strings.h>

#include <algorithm>
#include <deque>

#include "platform/assets/assets.h"
#include "platform/audio/sound.h"
#include "platform/audio/speaker.h"

namespace lh {
namespace {

/// More copies of one effect than this only add up to noise; the oldest makes room.
constexpr long kCopiesOfOneEffect = 4;
constexpr float kSecondsToMakeRoom = 0.05f;

enum class Kind { Effect, LoopedEffect, Music };
enum class Intent { Play, Pause, Stop };

/// One sound under way.
struct Voice {
  // Ignores ASCII case. The lengths are compared too, as strncasecmp stops after name.size()
  // characters and would match the name "click" to a sound "click2".
  bool IsNamed(std::string_view name) const {
    return sound->Name().size() == name.size() && strncasecmp(sound->Name().data(), name.data(), name.size()) == 0;
  }
  // A pause or stop takes hold only when the fade has reached 0; until then the voice still sounds
  // and its clock runs.
  bool IsHeld() const { return intent == Intent::Pause && fade == 0; }
  bool IsStopped() const { return intent == Intent::Stop && fade == 0; }
  bool HasRunOut() const { return kind == Kind::Effect && elapsed >= sound->Seconds(); }

  Speaker::VoiceId id;
  std::shared_ptr<const Sound> sound;
  Kind kind;
  float volume;
  Intent intent = Intent::Play;
  float elapsed = 0;
  float fade = 1;
  float fade_per_second = 0;
};

struct Mixer {
  std::unique_ptr<Speaker> speaker;
  std::vector<Voice> voices;
  std::deque<std::string> played;
  Speaker::VoiceId last_id = 0;
  float effects_volume = 1;
  float music_volume = 1;
  bool music_enabled = true;
};

Mixer& TheMixer() {
  static Mixer mixer;
  return mixer;
}

// Music with a volume of 0.5, halfway through a fade and with the music volume at 0.8, gives 0.5 *
// 0.5 * 0.8 = 0.2.
float Loudness(const Voice& voice) {
  return voice.volume * voice.fade * (voice.kind == Kind::Music ? TheMixer().music_volume : TheMixer().effects_volume);
}

void TellSpeaker(const Voice& voice) {
  Speaker* const speaker = TheMixer().speaker.get();
  if (!speaker) {
    return;
  }
  if (voice.IsStopped()) {
    speaker->Stop(voice.id);
    return;
  }
  // The volume goes first, so that a voice let go from a pause is not heard at its old loudness.
  speaker->SetVolume(voice.id, Loudness(voice));
  speaker->SetPaused(voice.id, voice.IsHeld());
}

/// Sends a voice towards full volume, a pause or its end. One that is on its way to the end is not called back.
void Steer(Voice& voice, Intent intent, float fade_seconds) {
  if (voice.intent == Intent::Stop && intent != Intent::Stop) {
    return;
  }
  const float goal = intent == Intent::Play ? 1 : 0;
  voice.intent = intent;
  // The rate covers what is left of the way: from 0.5 up to 1 in 2 seconds is 0.25 a second, and
  // from 1 down to 0 in 2 seconds is -0.5.
  voice.fade_per_second = fade_seconds > 0 ? (goal - voice.fade) / fade_seconds : 0;
  if (fade_seconds <= 0) {
    voice.fade = goal;
  }
  TellSpeaker(voice);
}

template <class Test>
void SteerAll(Intent intent, float fade_seconds, Test is_meant) {
  for (Voice& voice : TheMixer().voices) {
    if (is_meant(voice)) {
      Steer(voice, intent, fade_seconds);
    }
  }
}

std::shared_ptr<const Sound> FindAndRecord(std::string_view name) {
  std::shared_ptr<const Sound> sound = Assets::Find<Sound>(name);
  if (sound) {
    std::deque<std::string>& played = TheMixer().played;
    played.emplace_back(name);
    if (played.size() > Audio::kPlayedKept) {
      played.pop_front();
    }
  }
  return sound;
}

void StartVoice(const std::shared_ptr<const Sound>& sound, Kind kind, float volume) {
  Mixer& mixer = TheMixer();
  const Voice& voice = mixer.voices.emplace_back(Voice{++mixer.last_id, sound, kind, volume});
  if (mixer.speaker) {
    mixer.speaker->Start(voice.id, sound, kind != Kind::Effect, Loudness(voice));
  }
}

void StartEffect(std::string_view name, Kind kind, float volume) {
  const std::shared_ptr<const Sound> sound = FindAndRecord(name);
  if (!sound) {
    return;
  }
  std::vector<Voice>& voices = TheMixer().voices;
  const auto is_copy = [&](const Voice& voice) {
    return voice.sound == sound && voice.kind == kind && voice.intent == Intent::Play;
  };
  // Update has not yet moved the clock of a voice begun in this frame, so 0 marks a repeat; the
  // first request's volume stands.
  if (std::ranges::any_of(voices, [&](const Voice& voice) { return is_copy(voice) && voice.elapsed == 0; })) {
    return;
  }
  if (std::ranges::count_if(voices, is_copy) >= kCopiesOfOneEffect) {
    // New voices go to the back, so the first copy found is the oldest. Its intent becomes Stop,
    // which takes it out of the count: three copies and the new one make four.
    Steer(*std::ranges::find_if(voices, is_copy), Intent::Stop, kSecondsToMakeRoom);
  }
  StartVoice(sound, kind, volume);
}

}  // namespace

void Audio::OpenDevice() {
  if (!TheMixer().speaker) {
    TheMixer().speaker = Speaker::Open();
  }
}

void Audio::CloseDevice() {
  TheMixer().speaker.reset();
}

void Audio::Play(std::string_view name, float volume) {
  StartEffect(name, Kind::Effect, volume);
}

void Audio::PlayLooped(std::string_view name, float volume) {
  StartEffect(name, Kind::LoopedEffect, volume);
}

void Audio::Stop(std::string_view name, float fade_out) {
  SteerAll(Intent::Stop, fade_out, [&](const Voice& voice) { return voice.IsNamed(name); });
}

bool Audio::IsPlaying(std::string_view name) {
  return std::ranges::any_of(TheMixer().voices,
                             [&](const Voice& voice) { return voice.intent == Intent::Play && voice.IsNamed(name); });
}

void Audio::PlayMusic(std::string_view name, float volume) {
  if (!TheMixer().music_enabled) {
    return;
  }
  // An unknown name leaves the current music alone. The old music has to stop before the new voice
  // is added, or StopMusic would stop that one too.
  if (const std::shared_ptr<const Sound> sound = FindAndRecord(name)) {
    StopMusic();
    StartVoice(sound, Kind::Music, volume);
  }
}

void Audio::StopMusic(float fade_out) {
  SteerAll(Intent::Stop, fade_out, [](const Voice& voice) { return voice.kind == Kind::Music; });
}

void Audio::EnableMusic(bool enabled) {
  TheMixer().music_enabled = enabled;
  if (!enabled) {
    StopMusic();
  }
}

bool Audio::IsMusicPaused() {
  return std::ranges::any_of(
      TheMixer().voices, [](const Voice& voice) { return voice.kind == Kind::Music && voice.intent == Intent::Pause; });
}

void Audio::Pause(float fade_out) {
  SteerAll(Intent::Pause, fade_out, [](const Voice& voice) { return voice.intent == Intent::Play; });
}

void Audio::Resume(float fade_in) {
  SteerAll(Intent::Play, fade_in, [](const Voice& voice) { return voice.intent == Intent::Pause; });
}

void Audio::SetEffectsVolume(float volume) {
  // Heard from the next Update, which sends the loudness of the voices again.
  TheMixer().effects_volume = volume;
}

void Audio::SetMusicVolume(float volume) {
  TheMixer().music_volume = volume;
}

std::vector<std::string> Audio::Played() {
  return {TheMixer().played.begin(), TheMixer().played.end()};
}

void Audio::Update(float seconds) {
  std::vector<Voice>& voices = TheMixer().voices;
  for (Voice& voice : voices) {
    if (!voice.IsHeld()) {
      voice.elapsed += seconds;
    }
    // The clamp brings a fade-out to exactly 0, which IsHeld and IsStopped test for: 0.1 at a rate
    // of -2 over 0.1 seconds would be -0.1. It also holds the fade at its goal though the rate
    // stays set.
    voice.fade = std::clamp(voice.fade + voice.fade_per_second * seconds, 0.0f, 1.0f);
    TellSpeaker(voice);
  }
  // The device runs a little behind the clock, so an effect that has run out is left to finish there by itself.
  std::erase_if(voices, [](const Voice& voice) { return voice.IsStopped() || voice.HasRunOut(); });
}

}  // namespace lh
