/*
 * Pauses the game audio before playing the win sound and resumes it as the window starts to hide.
 */
#include "level_ui/ui_level_pass_effect.h"

#include "resources/game_audio_manager.h"

namespace lh {

void UILevelPassEffect::OnPreShow() {
  GameAudioManager::Pause(kSoundFade);
  GameAudioManager::PlaySound("sound_levelpass");
}

void UILevelPassEffect::OnPreHide() {
  GameAudioManager::UnPause(kSoundFade);
}

}  // namespace lh
