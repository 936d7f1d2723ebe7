/*
 * Plays the game's sounds and chooses music to suit the current state. Immediate calls go straight
 * to Audio, while delayed sounds wait in m_audioObjects until Update finds them due, so Update
 * must be called regularly. The music and sound switches are stored through App.
 */
#include "framework/audio/lumenhall_audio_controller.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "home_ui/ui_setting.h"
#include "platform/audio/audio.h"
#include "platform/scene/time.h"
#include "resources/game_object_pool.h"
#include "shell/data/local_user.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/states/start_state.h"

namespace lh {
namespace {

void RefreshSettingsWindow() {
  // Get creates the settings window if it does not exist yet; there must be a current state.
  App::Instance->CurentState()->UI.Get<UISetting>()->RefreshBtn();
}

}  // namespace

LumenhallAudioController::LumenhallAudioController()
    : m_obj(GameObjectPool::Instance().CreatePrefab("AudioController", nullptr, GameObjectPool::CacheLevel::NoCache)) {}

void LumenhallAudioController::PlaySound(const std::string& sound) {
  Audio::Play(sound);
}

void LumenhallAudioController::PlaySound(const std::string& sound, float delay) {
  m_audioObjects.push_back({sound, Time::Now() + delay});
}

void LumenhallAudioController::PlayMultipleSound(const std::string& sound, int times, float interval, float delay) {
  for (int i = 0; i < times; ++i) {
    // Three times at interval 0.5 with delay 1 queues the sound for 1, 1.5 and 2 seconds from now.
    PlaySound(sound, delay + static_cast<float>(i) * interval);
  }
}

void LumenhallAudioController::StopSound(const std::string& soundName, float fadeOut) {
  Audio::Stop(soundName, fadeOut);
}

void LumenhallAudioController::PlayMusic(const std::string& music) {
  // Music that is already playing is not restarted, and a pause is left alone.
  if (!Audio::IsMusicPaused() && !Audio::IsPlaying(music)) {
    Audio::StopMusic();
    Audio::PlayMusic(music);
  }
}

void LumenhallAudioController::AutoPlayMusic() {
  const Ref<State> state = App::Instance->CurentState();
  // While a state is loading, the music stays as it was.
  if (!state || !state->IsLoadComplete()) {
    return;
  }
  if (state.As<GameState>()) {
    PlayMusic("sound_ingame");
  } else if (state.As<StartState>()) {
    PlayMusic("sound_inmap");
  } else if (MapStateSelector::IsMapState(state)) {
    PlayMusic(LocalUser::currentMapMusic());
  } else {
    CloseMusic();
  }
}

void LumenhallAudioController::StopMusic(float fadeOut) {
  Audio::StopMusic(fadeOut);
}

void LumenhallAudioController::Pause(float fadeOut) {
  if (!Audio::IsMusicPaused()) {
    Audio::Pause(fadeOut);
  }
}

void LumenhallAudioController::UnPause(float fadeOut) {
  if (Audio::IsMusicPaused()) {
    Audio::EnableMusic(true);
    Audio::Resume(fadeOut);
  }
}

void LumenhallAudioController::OpenMusic() {
  App::SetOpenMusic(true);
  Audio::EnableMusic(true);
  RefreshSettingsWindow();
  // Comes after music is enabled, so the track is started with music switched on.
  AutoPlayMusic();
}

void LumenhallAudioController::CloseMusic() {
  App::SetOpenMusic(false);
  Audio::EnableMusic(false);
}

void LumenhallAudioController::OpenSound() {
  App::SetOpenSFX(true);
  RefreshSettingsWindow();
}

void LumenhallAudioController::CloseSound() {
  App::SetOpenSFX(false);
}

void LumenhallAudioController::Update() {
  for (size_t i = 0; i < m_audioObjects.size();) {
    // The comparison is strict, so even a delay of zero waits until the clock has moved on.
    if (m_audioObjects[i].startTime < Time::Now()) {
      Audio::Play(m_audioObjects[i].name);
      // The next entry slides into this slot, so the index stays put.
      m_audioObjects.erase(m_audioObjects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void LumenhallAudioController::Destory() {
  if (m_obj) {
    m_obj->DestroyNow();
  }
}

}  // namespace lh
