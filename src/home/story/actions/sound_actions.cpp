/*
 * Story steps for music and sound, each finishing as soon as it has made its request, so the story
 * does not wait for playback.
 */
#include "home/story/actions/sound_actions.h"

#include "home/story/story_asset.h"
#include "resources/game_audio_manager.h"
#include "shell/time/timer.h"

namespace lh {

FsmPlayMusic::FsmPlayMusic(const StoryStepValues& values) : m_music(values.Text("music")) {}

void FsmPlayMusic::OnEnter() {
  GameAudioManager::PlayMusic(m_music);
  Finish();
}

FsmPlaySound::FsmPlaySound(const StoryStepValues& values)
    : m_music(values.Text("music")), m_delay(values.Number("delay")) {}

void FsmPlaySound::OnEnter() {
  // The sound plays also when the story has ended by then.
  Timer::AddDelayFunc(m_delay, [sound = m_music] { GameAudioManager::PlaySound(sound); });
  // Finishes without waiting for m_delay; the timer's closure has its own copy of the sound name
  // and does not need this step.
  Finish();
}

void FsmStopMusic::OnEnter() {
  GameAudioManager::StopMusic(0);
  Finish();
}

}  // namespace lh
