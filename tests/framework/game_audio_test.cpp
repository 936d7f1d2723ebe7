/*
 * Checks what the sound and music calls really make audible, by comparing the platform's record of
 * played sounds. The fixture boots the application and then hands GameAudioManager its controller,
 * and the tests step the frames themselves so that delays and fades fall due.
 */
#include "framework/audio/lumenhall_audio_controller.h"

#include "framework/framework_test.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "resources/effects/effect_manager.h"

namespace lh {
namespace {

using testing::ElementsAre;

class GameAudioTest : public FrameworkTest {
 protected:
  GameAudioTest() {
    Boot();
    // Several tests compare the complete list of played sounds, so this call must leave no trace
    // in it, not even once a controller exists.
    GameAudioManager::PlaySound("sound_button1");  // Too early to be heard.
    GameAudioManager::Init(std::make_shared<LumenhallAudioController>());
  }
};

TEST_F(GameAudioTest, QueuedSoundsPlayWhenDueWhateverTheSwitchSaysByThen) {
  GameAudioManager::PlayMultipleSound("sound_button2", 3, 0.2f, 0.5f);
  GameAudioManager::CloseSound();
  GameAudioManager::PlaySound("sound_button1");
  GameAudioManager::PlaySound("sound_button1", 0.1f);
  EXPECT_FALSE(App::OpenSFX());

  // The copies fall due at 0.5, 0.7 and 0.9 seconds and the looks at 0.4, 0.6, 0.8, 1.0 and 1.2,
  // midway between, so a frame more or less changes no count.
  RunSeconds(0.4f);
  for (const size_t count : {0, 1, 2, 3, 3}) {
    EXPECT_EQ(Audio::Played(), std::vector<std::string>(count, "sound_button2"));
    RunSeconds(0.2f);
  }
}

TEST_F(GameAudioTest, MusicIsNeitherRestartedNorChangedWhilePaused) {
  GameAudioManager::PlayMusic("sound_inmap");
  GameAudioManager::PlayMusic("sound_inmap");
  GameAudioManager::Pause(0.1f);
  GameAudioManager::PlayMusic("sound_ingame");
  RunSeconds(0.2f);
  EXPECT_FALSE(Audio::IsPlaying("sound_inmap"));

  // The paused track comes back, not the one asked for during the pause; that request is dropped,
  // not kept for later.
  GameAudioManager::UnPause(0.1f);
  EXPECT_TRUE(Audio::IsPlaying("sound_inmap"));
  GameAudioManager::PlayMusic("sound_ingame");
  EXPECT_FALSE(Audio::IsPlaying("sound_inmap"));
  EXPECT_THAT(Audio::Played(), ElementsAre("sound_inmap", "sound_ingame"));
}

TEST_F(GameAudioTest, AStateWithoutMusicTurnsTheSwitchOff) {
  GameAudioManager::PlayMusic("sound_inmap");
  GameAudioManager::AutoPlayMusic();
  GameAudioManager::PlayMusic("sound_ingame");
  EXPECT_FALSE(App::OpenMusic());
  EXPECT_FALSE(Audio::IsPlaying("sound_inmap") || Audio::IsPlaying("sound_ingame"));
}

TEST_F(GameAudioTest, AnEffectSoundsWhenItStarts) {
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>("kit_effect_ring");
  effect->SetAudio("sound_show_reward")->SetDelay(0.1f)->Play();
  EXPECT_THAT(Audio::Played(), ElementsAre());
  RunSeconds(0.2f);
  EXPECT_THAT(Audio::Played(), ElementsAre("sound_show_reward"));
}

TEST_F(GameAudioTest, DestroyingTheControllerEndsTheMusic) {
  GameAudioManager::PlayMusic("sound_inmap");
  GameAudioManager::Destory();
  // The second call finds the controller already gone and must change nothing.
  GameAudioManager::Destory();
  EXPECT_FALSE(Scene::Find("AudioController"));
  EXPECT_FALSE(Audio::IsPlaying("sound_inmap"));
}

}  // namespace
}  // namespace lh
