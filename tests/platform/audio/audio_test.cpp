/*
 * Plays generated sounds through the static Audio interface, first without any device and later
 * through SDL's disk driver, which writes the mixed samples to a file. Without a device, playback
 * time advances with the frames a test runs. The driver is chosen through environment variables,
 * so these must be set before the device is opened.
 */
#include "platform/audio/audio.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/assets/assets.h"
#include "platform/audio/sound.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

class AudioTest : public EngineTest {
 protected:
  // A constant level makes the expected peak easy to work out. Both bytes are equal, so the value
  // reads the same in either byte order.
  static constexpr int16_t kLevel = 0x4040;

  AudioTest() {
    for (const char* name : {"ding", "theme", "other"}) {
      // One channel with kSampleRate samples lasts exactly one second.
      Assets::Add(std::make_shared<Sound>(name, 1, std::vector<int16_t>(Sound::kSampleRate, kLevel)));
    }
  }
};

TEST_F(AudioTest, FollowsTheFrameClockThroughAPauseWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  Audio::OpenDevice();
  Audio::PlayMusic("theme");
  Audio::Play("ding");
  // The fade counts as playing time: half a second passes before the pause takes hold, the rest of
  // the three seconds does not count, and 0.4 more brings "ding" to 0.9 of its one second. Another
  // 0.2 carries it past the end, while the equally short music repeats.
  Audio::Pause(0.5f);
  EXPECT_TRUE(Audio::IsMusicPaused());
  RunSeconds(3);
  Audio::Resume(0.1f);
  RunSeconds(0.4f);
  EXPECT_TRUE(Audio::IsPlaying("ding"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Audio::IsPlaying("ding"));
  EXPECT_TRUE(Audio::IsPlaying("theme"));
}

TEST_F(AudioTest, PlaysOnePieceOfMusicAndOnlyWhileEnabled) {
  Audio::PlayMusic("theme");
  Audio::PlayMusic("other");
  EXPECT_FALSE(Audio::IsPlaying("theme"));
  Audio::EnableMusic(false);
  Audio::PlayMusic("theme");
  EXPECT_FALSE(Audio::IsPlaying("theme") || Audio::IsPlaying("other"));
}

TEST_F(AudioTest, KeepsTheLatestNamesAndReportsUnknownOnes) {
  for (size_t i = 0; i < Audio::kPlayedKept; ++i) {
    Audio::Play("ding");
  }
  // The list is already full, so this name pushes out the oldest. The unknown name is not
  // recorded, and playing and stopping it leave one error between them.
  Audio::Play("other");
  Audio::Play("absent");
  Audio::Stop("absent");
  EXPECT_EQ(Audio::Played().size(), Audio::kPlayedKept);
  EXPECT_EQ(Audio::Played().back(), "other");
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AudioTest, ReachesTheDeviceOnceAndAtItsVolume) {
  const TempFolder folder;
  const std::string file = folder.Path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  Audio::OpenDevice();
  Audio::SetEffectsVolume(0.5f);
  Audio::Play("ding");
  // Two starts in the same frame must sound as one. Mixed twice at half volume they would reach
  // the full level of 16448 instead of about 8224.
  Audio::Play("ding");
  const auto loudest = [&] {
    std::ifstream in(file, std::ios::binary);
    int16_t peak = 0;
    for (int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof(sample));) {
      peak = std::max(peak, sample);
    }
    return peak;
  };
  // The device consumes audio on its own time, so the file is polled for up to 500 times 20 ms, or
  // ten seconds.
  for (int tries = 0; tries < 500 && loudest() == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Audio::CloseDevice();
  EXPECT_NEAR(loudest(), kLevel / 2, 2);
}

TEST(Sound, RefusesAFileThatWasCutShort) {
  const std::string file = Sound("s", 2, {1, 2, 3, 4}).Encode();
  EXPECT_EQ(Sound::Decode(file)->Samples()[3], 4);
  // Tries each shorter length, including none at all, so a cut in the header is refused as well as
  // one in the samples.
  for (size_t size = 0; size < file.size(); ++size) {
    EXPECT_THROW(Sound::Decode(file.substr(0, size)), std::runtime_error) << size;
  }
}

}  // namespace
}  // namespace lh
