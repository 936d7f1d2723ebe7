#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

/// The frequency of "A4", "Bb3" or "Fs5" (F sharp), in equal temperament.
double ParsePitch(std::string_view note, const Location& where);

/// A timbre: sine partials, each dying away at its own rate, under one envelope.
struct Instrument {
  struct Partial {
    double ratio = 1;
    double level = 0;
    double decay = 0;  ///< Per second.
  };

  static const Instrument& Named(std::string_view name, const Location& where);

  std::string_view name;
  double attack;
  double release;  ///< How long it rings on after the note.
  Partial partials[4];
};

/// One channel of sound in the making. Everything added to it starts and ends at zero, so nothing clicks.
class Tape {
 public:
  void AddNote(double start, const Instrument& instrument, double hertz, double seconds, double level);
  /// A struck sine that slides to its pitch and dies away.
  void AddGlide(double start, double from_hertz, double to_hertz, double seconds, double level);
  /// A band of noise whose centre sweeps; `swell` is the share of the time that it takes to rise.
  void AddBreath(double start, double from_hertz, double to_hertz, double seconds, double swell, double level);

  /// Adds the echoes of a small hall. Two sizes of it make a stereo pair.
  void AddRoom(double amount, double size = 1);
  /// Lays what rings on beyond `seconds` over the beginning, so that the tape loops without a seam.
  void FoldIntoLoop(double seconds);
  /// Cuts the inaudible tail, and fades out what is left of it.
  void TrimTail();

  /// Interleaves tapes of one length as 16-bit samples whose loudest is `peak`, from 0 to 1.
  static std::vector<int16_t> Master(const std::vector<Tape>& channels, double peak);

 private:
  float* Reserve(double start, size_t count);
  float Peak() const;

  std::vector<float> m_samples;
};

}  // namespace lh::bake
