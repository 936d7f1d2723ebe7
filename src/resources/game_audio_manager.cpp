/*
 * Forwards audio calls to one shared controller, after checking that there is one and that the
 * matching switch allows the call. Most calls need their switch on, and this includes stopping,
 * pausing and closing, so these do not reach the controller once the switch is off. The two
 * opening calls need it off.
 */
#include "resources/game_audio_manager.h"

#include <utility>

#include "framework/app/app.h"

namespace lh {
namespace {

std::shared_ptr<GameAudioManager::IAudioController> g_audio;

}  // namespace

void GameAudioManager::Init(std::shared_ptr<IAudioController> controller) {
  // A later call replaces the controller without calling Destory on the old one, and a null
  // pointer makes the other calls do nothing again.
  g_audio = std::move(controller);
}

void GameAudioManager::PlaySound(const std::string& sound) {
  if (g_audio && App::OpenSFX()) {
    g_audio->PlaySound(sound);
  }
}

void GameAudioManager::PlaySound(const std::string& sound, float delay) {
  if (g_audio && App::OpenSFX()) {
    g_audio->PlaySound(sound, delay);
  }
}

void GameAudioManager::PlayMultipleSound(const std::string& sound, int times, float interval, float delay) {
  if (g_audio && App::OpenSFX()) {
    g_audio->PlayMultipleSound(sound, times, interval, delay);
  }
}

void GameAudioManager::StopSound(const std::string& soundName, float fadeOut) {
  if (g_audio && App::OpenSFX()) {
    g_audio->StopSound(soundName, fadeOut);
  }
}

void GameAudioManager::CloseSound() {
  if (g_audio && App::OpenSFX()) {
    g_audio->CloseSound();
  }
}

void GameAudioManager::PlayMusic(const std::string& music) {
  if (g_audio && App::OpenMusic()) {
    g_audio->PlayMusic(music);
  }
}

void GameAudioManager::AutoPlayMusic() {
  if (g_audio && App::OpenMusic()) {
    g_audio->AutoPlayMusic();
  }
}

void GameAudioManager::StopMusic(float fadeOut) {
  if (g_audio && App::OpenMusic()) {
    g_audio->StopMusic(fadeOut);
  }
}

void GameAudioManager::Pause(float fadeOut) {
  if (g_audio && App::OpenMusic()) {
    g_audio->Pause(fadeOut);
  }
}

void GameAudioManager::UnPause(float fadeOut) {
  if (g_audio && App::OpenMusic()) {
    g_audio->UnPause(fadeOut);
  }
}

void GameAudioManager::CloseMusic() {
  if (g_audio && App::OpenMusic()) {
    g_audio->CloseMusic();
  }
}

void GameAudioManager::OpenSound() {
  // The test is the reverse of the others: once the controller has turned the switch on, repeated
  // calls stop here.
  if (g_audio && !App::OpenSFX()) {
    g_audio->OpenSound();
  }
}

void GameAudioManager::OpenMusic() {
  if (g_audio && !App::OpenMusic()) {
    g_audio->OpenMusic();
  }
}

void GameAudioManager::Update() {
  if (g_audio) {
    g_audio->Update();
  }
}

void GameAudioManager::Destory() {
  // The controller stays installed, so later calls still reach it.
  if (g_audio) {
    g_audio->Destory();
  }
}

}  // namespace lh
