/*
 * Bakes one-line sounds and short pieces of music in memory and measures the decoded samples.
 * Loudness, length, quiet ends, pitch and the join of a loop are checked by number, so no
 * reference recordings are needed. Broken sources must raise SourceError.
 */
#include "bake/sounds/sound_compiler.h"

#include <gtest/gtest.h>

#include "bake/compilers.h"
#include "platform/audio/sound.h"

namespace lh::bake {
namespace {

// The path picks the compiler, so the same helper serves .sound and .music texts.
std::shared_ptr<Sound> Bake(const std::string& path, const std::string& text) {
  const SourceFiles files = {{path, text}};
  Output output;
  FindCompiler(path)->compile(Source(files, path), output);
  return Sound::Decode(output.entries.at(0).bytes);
}

TEST(SoundCompiler, EveryFamilyIsShortAndFreeOfClicks) {
  for (const std::string family :
       {"pop", "click", "whoosh", "swish", "thud", "boom", "crunch", "chime", "sparkle", "fanfare"}) {
    const auto sound = Bake("a.sound", "s " + family + " volume=0.5");
    const auto samples = sound->Samples();
    // Half of full scale is 0.5 * 32768 = 16384. The loudest sample may lie on either side of
    // zero, so both extremes are compared, as int.
    EXPECT_NEAR(std::max<int>(std::ranges::max(samples), -std::ranges::min(samples)), 16384, 1) << family;
    EXPECT_LT(std::abs(samples[1]) + std::abs(samples[samples.size() - 2]), 100) << family;
    EXPECT_LT(sound->Seconds(), 2) << family;
  }
}

TEST(SoundCompiler, MusicIsInTuneAndLoopsWithoutASeam) {
  // At 120 beats a minute a bar of four beats lasts 2 seconds, so the two bars last 4.
  const auto music = Bake("a.music", "m tempo=120\n flute Bb3 | -");
  EXPECT_FLOAT_EQ(music->Seconds(), 4);
  const auto samples = music->Samples();
  int cycles = 0;
  // Samples of two channels alternate, so steps of 2 stay in one channel and the range covers the
  // second from 1 to 2. Each rise through zero is one cycle, and Bb3 is about 233 Hz.
  for (size_t i = 2 * Sound::kSampleRate; i < 4 * Sound::kSampleRate; i += 2) {
    cycles += samples[i - 2] < 0 && samples[i] >= 0;
  }
  EXPECT_NEAR(cycles, 233, 1);
  // Extends the line through the channel's last two samples by one step: after 40 and 50 the loop
  // should start near 60.
  EXPECT_NEAR(samples[0], 2 * samples[samples.size() - 2] - samples[samples.size() - 4], 10);
}

TEST(SoundCompiler, RejectsBrokenSources) {
  for (const char* text : {"s honk", "s pop notes=H4", "s pop volume=2", "s pop\n click volume=1"}) {
    EXPECT_THROW(Bake("a.sound", text), SourceError) << text;
  }
  // In turn: no part at all, an unknown instrument, a part without notes, and three bars against
  // two.
  for (const char* text : {"m", "m\n kazoo C4", "m\n harp", "m\n harp C4 | C4 | C4\n bass C2 | C2"}) {
    EXPECT_THROW(Bake("a.music", text), SourceError) << text;
  }
}

}  // namespace
}  // namespace lh::bake
