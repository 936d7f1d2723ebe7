/*
 * Renders each block of a music source into one looping stereo sound. The block's first line sets
 * tempo and volume; the lines below become parts, whose notes are timed in bars. The longest part
 * sets the loop, and every part is repeated to fill it on one dry tape. Two copies of that tape
 * get rooms of different sizes, are folded to the loop's exact length and mastered together.
 */
#include <algorithm>
#include <cmath>

#include "bake/line.h"
#include "bake/sounds/sound_compiler.h"
#include "bake/sounds/synth.h"
#include "platform/audio/sound.h"

namespace lh::bake {
namespace {

constexpr std::string_view kBarLine = "|";
constexpr std::string_view kRest = ".";
constexpr std::string_view kHold = "-";
constexpr double kBeatsPerBar = 4;

/// A note of a part, timed in bars.
struct Note {
  double start;
  double length;
  std::vector<double> chord;
};

/// What one instrument plays; it repeats until the longest part is over.
struct Part {
  const Instrument* instrument;
  double level;
  Location where;
  std::vector<Note> notes = {};
  int bars = 0;
};

/// The steps of a bar share its time equally.
void AddBar(Part& part, const std::vector<std::string>& steps, const Line& line) {
  const double step_length = 1.0 / steps.size();
  for (size_t i = 0; i < steps.size(); ++i) {
    // A hold also reaches back over a bar line, since the last note may belong to the bar before.
    // After a rest it lengthens the silence, because a rest is a note with an empty chord.
    if (steps[i] == kHold && !part.notes.empty()) {
      part.notes.back().length += step_length;
      continue;
    }
    Note& note = part.notes.emplace_back(Note{part.bars + i * step_length, step_length, {}});
    for (const std::string& pitch : SplitList(steps[i] == kRest ? "" : steps[i], "+")) {
      note.chord.push_back(ParsePitch(pitch, line.Where()));
    }
  }
  ++part.bars;
}

void AddBars(Part& part, const Line& line) {
  std::vector<std::string> steps;
  for (size_t i = 1; i <= line.WordCount(); ++i) {
    // Runs one past the last word, so that the last bar closes without a bar line after it. Bar
    // lines with nothing between them add no bar.
    if (i < line.WordCount() && line.Word(i, "a note") != kBarLine) {
      steps.push_back(line.Word(i, "a note"));
    } else if (!steps.empty()) {
      AddBar(part, steps, line);
      steps.clear();
    }
  }
}

std::vector<Part> ReadParts(const std::vector<Line>& block) {
  std::vector<Part> parts;
  for (size_t i = 1; i < block.size(); ++i) {
    const Line& line = block[i];
    if (line.Name() != kBarLine || parts.empty()) {
      const Instrument& instrument = Instrument::Named(line.Name(), line.Where());
      parts.push_back({&instrument, line.NumberWithin("level", 1, 0.01f, 10), line.Where()});
    }
    AddBars(parts.back(), line);
    line.RejectUnread();
  }
  if (parts.empty()) {
    block.front().Fail("music needs a part");
  }
  return parts;
}

void Perform(Tape& tape, const Part& part, int loop_bars, double bar_seconds) {
  constexpr double kOffBeatLevel = 0.8;
  // Testing for no bars first keeps the remainder from dividing by zero. In a loop of 8 bars a
  // part of 2 plays four times, while one of 3 is refused.
  if (part.bars == 0 || loop_bars % part.bars != 0) {
    throw SourceError(part.where, "the part's " + std::to_string(part.bars) + " bars do not fill the loop's " +
                                      std::to_string(loop_bars) + " evenly");
  }
  for (int first_bar = 0; first_bar < loop_bars; first_bar += part.bars) {
    for (const Note& note : part.notes) {
      // Notes on the first and third of the four beats get the full level, the others 0.8 of it.
      const double level = part.level * (std::fmod(note.start, 0.5) == 0 ? 1 : kOffBeatLevel);
      for (const double hertz : note.chord) {
        tape.AddNote((first_bar + note.start) * bar_seconds, *part.instrument, hertz, note.length * bar_seconds, level);
      }
    }
  }
}

}  // namespace

void CompileMusic(const Source& source, Output& output) {
  constexpr float kUsualVolume = 0.25f;
  constexpr double kRoom = 0.7;
  constexpr double kRoomSizes[] = {1.31, 1.47};
  for (const std::vector<Line>& block : ReadBlocks(source)) {
    const Line& head = block.front();
    const std::string& name = head.Name();
    // A tempo of 90 gives 4 * 60 / 90, about 2.67 seconds to a bar.
    const double bar_seconds = kBeatsPerBar * 60 / head.NumberWithin("tempo", 90, 40, 240);
    const float volume = head.NumberWithin("volume", kUsualVolume, 0.01f, 1);
    head.RejectUnread();
    const std::vector<Part> parts = ReadParts(block);
    const int bars = std::ranges::max(parts, {}, &Part::bars).bars;
    Tape dry;
    for (const Part& part : parts) {
      Perform(dry, part, bars, bar_seconds);
    }
    std::vector<Tape> channels;
    for (const double size : kRoomSizes) {
      Tape& channel = channels.emplace_back(dry);
      // The room comes before the fold, so that echoes past the end ring on over the start.
      channel.AddRoom(kRoom, size);
      channel.FoldIntoLoop(bars * bar_seconds);
    }
    output.AddAsset(NameKind::Sound, name, Sound(name, 2, Tape::Master(channels, volume)).Encode(), head.Where());
  }
}

}  // namespace lh::bake
