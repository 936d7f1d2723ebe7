/*
 * Synthesises sound from sines and filtered noise, sample by sample. Notes, glides and breaths are
 * mixed into the tape's samples, which `Reserve` lengthens as needed, so they may overlap and be
 * added in any order. AddRoom echoes what is on the tape by then, so it comes after them;
 * FoldIntoLoop or TrimTail then settles the length. Master turns the finished tapes into 16-bit
 * samples.
 */
#include "bake/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "platform/audio/sound.h"

namespace lh::bake {
namespace {

constexpr double kRate = Sound::kSampleRate;
constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kHighestHertz = 12000;
constexpr double kInaudible = 0.001;

// Each partial is its ratio to the note's frequency, its level and its decay. Partials left out
// keep level 0, which AddNote skips. The pad's two lowest partials beat slowly: for a note of 440
// Hz they are 0.66 Hz apart.
constexpr Instrument kInstruments[] = {
    {"bell", 0.003, 0.7, {{1, 1, 3}, {2, 0.3, 5}, {3, 0.1, 8}, {5.04, 0.04, 16}}},
    {"marimba", 0.003, 0.2, {{1, 1, 7}, {4, 0.18, 28}, {10, 0.03, 70}}},
    {"harp", 0.005, 0.5, {{1, 1, 2.4}, {2, 0.35, 4}, {3, 0.14, 7}, {4, 0.05, 11}}},
    {"flute", 0.05, 0.15, {{1, 1, 0.5}, {2, 0.2, 0.8}, {3, 0.07, 1.2}}},
    {"horn", 0.02, 0.14, {{1, 1, 1}, {2, 0.55, 1.6}, {3, 0.3, 2.4}, {4, 0.12, 3.5}}},
    {"pad", 0.5, 0.7, {{0.9985, 0.3, 0.1}, {1, 1, 0.1}, {2.002, 0.2, 0.2}, {3, 0.05, 0.3}}},
    {"bass", 0.012, 0.12, {{1, 1, 1.6}, {2, 0.45, 2.6}, {3, 0.15, 4}}},
};

size_t Frames(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

/// From 0 to 1 without a corner at either end.
double SoftRamp(double share) {
  return share >= 1 ? 1 : share * share * (3 - 2 * share);
}

/// Rises during the share `swell` of a sound, and dies away to exactly nothing in the rest.
double Envelope(double share, double swell) {
  // Stays 1 until `swell` is reached, then falls evenly to 0. With a swell of 0.2, a share of 0.6
  // gives 0.5 here and 0.25 * 0.5 = 0.125 as the result. The swell must lie strictly between 0 and
  // 1, since both it and what it leaves of 1 are divisors.
  const double left = std::min((1 - share) / (1 - swell), 1.0);
  return SoftRamp(share / swell) * left * left * SoftRamp(left);
}

/// Adds to `out` the ever duller and softer repeats of `dry`, one every `delay` frames.
void AddEchoes(const std::vector<float>& dry, size_t delay, double level, float* out) {
  constexpr double kFeedback = 0.72;
  constexpr double kBrightness = 0.45;
  std::vector<double> line(delay);
  double dulled = 0;
  for (size_t i = 0; i < dry.size(); ++i) {
    // The slot still holds what was written `delay` frames ago, so it is read before it is
    // overwritten. A feedback below 1 makes the repeats die away.
    double& slot = line[i % delay];
    dulled += kBrightness * (slot - dulled);
    out[i] += static_cast<float>(level * dulled);
    slot = dry[i] + kFeedback * dulled;
  }
}

}  // namespace

double ParsePitch(std::string_view note, const Location& where) {
  constexpr std::string_view kSemitones = "C D EF G A B";
  constexpr double kConcertA = 440;
  constexpr int kConcertANumber = 4 * 12 + 9;
  const bool altered = note.size() == 3 && (note[1] == 'b' || note[1] == 's');
  if ((note.size() != 2 && !altered) || note[0] < 'A' || note[0] > 'G' || note.back() < '1' || note.back() > '7') {
    throw SourceError(where, "\"" + std::string(note) + "\" is not a note from C1 to B7, such as C5, Bb3 or Fs4");
  }
  const int shift = altered ? (note[1] == 'b' ? -1 : 1) : 0;
  // A letter's place in kSemitones is its distance from C in semitones. Bb3 gives 3 * 12 + 11 - 1
  // = 46, which is 11 below A4's 57, so about 233 Hz.
  const int number = (note.back() - '0') * 12 + static_cast<int>(kSemitones.find(note[0])) + shift;
  return kConcertA * std::exp2((number - kConcertANumber) / 12.0);
}

const Instrument& Instrument::Named(std::string_view name, const Location& where) {
  const Instrument* found = std::ranges::find(kInstruments, name, &Instrument::name);
  if (found == std::end(kInstruments)) {
    throw SourceError(where, "unknown instrument \"" + std::string(name) + "\"");
  }
  return *found;
}

void Tape::AddNote(double start, const Instrument& instrument, double hertz, double seconds, double level) {
  const size_t count = Frames(seconds + instrument.release);
  std::vector<double> note(count);
  double* const wave = note.data();
  for (const Instrument::Partial& partial : instrument.partials) {
    if (partial.level == 0 || hertz * partial.ratio > kHighestHertz) {
      continue;
    }
    // A dying sine follows from its last two samples, which is far cheaper than a sine and a power for each.
    const double angle = kFullTurn * hertz * partial.ratio / kRate;
    const double loss = std::exp(-partial.decay / kRate);
    const double swing = 2 * loss * std::cos(angle);
    // The sample before the first one, worked backwards, so that the sine starts at phase zero.
    double previous = -partial.level * std::sin(angle) / loss;
    double current = 0;
    for (size_t i = 0; i < count; ++i) {
      wave[i] += current;
      const double next = swing * current - loss * loss * previous;
      previous = current;
      current = next;
    }
  }
  float* const out = Reserve(start, count);
  for (size_t i = 0; i < count; ++i) {
    const double gate = SoftRamp(i / kRate / instrument.attack) * SoftRamp((count - i) / kRate / instrument.release);
    out[i] += static_cast<float>(level * gate * wave[i]);
  }
}

void Tape::AddGlide(double start, double from_hertz, double to_hertz, double seconds, double level) {
  constexpr double kAttack = 0.003;
  constexpr double kSettling = 9;
  const size_t count = Frames(seconds);
  float* const out = Reserve(start, count);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double share = 1.0 * i / count;
    out[i] += static_cast<float>(level * Envelope(share, kAttack / seconds) * std::sin(phase));
    // Adding up the phase keeps the wave unbroken while the pitch moves. A quarter of the way
    // through, exp(-2.25) leaves about a tenth of the slide to go.
    phase += kFullTurn * std::lerp(to_hertz, from_hertz, std::exp(-kSettling * share)) / kRate;
  }
}

void Tape::AddBreath(double start, double from_hertz, double to_hertz, double seconds, double swell, double level) {
  constexpr double kWidth = 0.6;
  constexpr double kHighestCentre = 5000;  // the filter is unstable not far above
  const size_t count = Frames(seconds);
  float* const out = Reserve(start, count);
  // Seeded from place and length, the noise comes out the same at every bake.
  std::minstd_rand noise(static_cast<uint32_t>(Frames(start) + count));
  double low = 0;
  double band = 0;
  double softened = 0;
  for (size_t i = 0; i < count; ++i) {
    const double share = 1.0 * i / count;
    const double hertz = std::min(from_hertz * std::pow(to_hertz / from_hertz, share), kHighestCentre);
    const double step = kFullTurn * hertz / kRate;
    low += step * band;
    band += step * (2.0 * noise() / std::minstd_rand::max() - 1 - low - kWidth * band);
    softened += step * (band - softened);
    // The band widens as its centre rises and lets more noise through; dividing by the root of
    // `step` evens that out.
    out[i] += static_cast<float>(level * Envelope(share, swell) * softened / std::sqrt(step));
  }
}

void Tape::AddRoom(double amount, double size) {
  constexpr double kWallSeconds[] = {0.0233, 0.0297, 0.0371, 0.0419, 0.0479, 0.0563};
  constexpr double kTailSeconds = 1.5;
  m_samples.resize(m_samples.size() + Frames(kTailSeconds));
  // Copied after the tape grows, so that echoes ring on into the added silence, and so that each
  // wall repeats the dry sound and not the other walls' echoes.
  const std::vector<float> dry = m_samples;
  for (const double wall : kWallSeconds) {
    AddEchoes(dry, Frames(wall * size), amount / std::size(kWallSeconds), m_samples.data());
  }
}

void Tape::FoldIntoLoop(double seconds) {
  const size_t length = Frames(seconds);
  for (size_t i = length; i < m_samples.size(); ++i) {
    m_samples[i % length] += m_samples[i];
  }
  // Also pads a shorter tape with silence, so that tapes folded alike end up with one length.
  m_samples.resize(length);
}

void Tape::TrimTail() {
  constexpr double kFadeSeconds = 0.01;
  const double floor = kInaudible * Peak();
  while (m_samples.size() > 1 && std::abs(m_samples.back()) <= floor) {
    m_samples.pop_back();
  }
  const size_t fade = std::min(Frames(kFadeSeconds), m_samples.size());
  for (size_t i = 0; i < fade; ++i) {
    m_samples[m_samples.size() - 1 - i] *= static_cast<float>(SoftRamp(1.0 * i / fade));
  }
}

std::vector<int16_t> Tape::Master(const std::vector<Tape>& channels, double peak) {
  // Above zero, so that silent tapes do not make the gain divide by zero.
  float loudest = std::numeric_limits<float>::min();
  for (const Tape& tape : channels) {
    loudest = std::max(loudest, tape.Peak());
  }
  // One gain for all channels keeps their balance. A peak of 0.25 puts the loudest sample at 8192.
  const double gain = peak * std::numeric_limits<int16_t>::max() / loudest;
  // Sized by the first channel, so the others must be just as long.
  std::vector<int16_t> samples(channels.front().m_samples.size() * channels.size());
  for (size_t channel = 0; channel < channels.size(); ++channel) {
    int16_t* const out = samples.data() + channel;
    size_t index = 0;
    for (const float sample : channels[channel].m_samples) {
      out[index] = static_cast<int16_t>(std::lround(gain * sample));
      index += channels.size();
    }
  }
  return samples;
}

float* Tape::Reserve(double start, size_t count) {
  // May move the samples, so a pointer from an earlier call is void after it.
  m_samples.resize(std::max(m_samples.size(), Frames(start) + count));
  return m_samples.data() + Frames(start);
}

float Tape::Peak() const {
  // Needs at least one sample, which AddRoom provides even for a tape without notes.
  const auto [lowest, highest] = std::ranges::minmax(m_samples);
  return std::max(-lowest, highest);
}

}  // namespace lh::bake
