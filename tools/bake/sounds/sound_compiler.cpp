/*
 * Renders each block of a sound source into one mono effect. Every line of the block, the first
 * included, is a layer: its family in kFamilies supplies the function that plays it and the
 * defaults for what the line leaves out. The layers are mixed on one tape, each note of a layer
 * starting a gap after the one before. Room, trimming and volume are then applied once to the
 * whole mix.
 */
#include "bake/sounds/sound_compiler.h"

#include <algorithm>

#include "bake/line.h"
#include "bake/sounds/synth.h"
#include "platform/audio/sound.h"

namespace lh::bake {
namespace {

/// One note of a layer, as its family is asked to play it.
struct Strike {
  double start;
  double hertz;
  double seconds;
  double level;
  const Instrument& voice;
  bool is_last;
};

void Pop(Tape& tape, const Strike& s) {
  // For G5, 784 Hz, the pitch starts at 431 Hz and slides up.
  tape.AddGlide(s.start, s.hertz * 0.55, s.hertz, s.seconds, s.level);
}

void Click(Tape& tape, const Strike& s) {
  tape.AddGlide(s.start, s.hertz * 1.3, s.hertz, s.seconds, s.level);
  tape.AddBreath(s.start, s.hertz * 3, s.hertz * 2, s.seconds / 2, 0.1, s.level * 0.4);
}

void Chime(Tape& tape, const Strike& s) {
  tape.AddNote(s.start, s.voice, s.hertz, s.seconds, s.level);
}

void Whoosh(Tape& tape, const Strike& s) {
  tape.AddBreath(s.start, s.hertz / 2, s.hertz * 2, s.seconds, 0.45, s.level);
}

void Swish(Tape& tape, const Strike& s) {
  tape.AddBreath(s.start, s.hertz * 2, s.hertz / 2, s.seconds, 0.25, s.level);
}

void Thud(Tape& tape, const Strike& s) {
  tape.AddGlide(s.start, s.hertz * 2, s.hertz, s.seconds, s.level);
  tape.AddBreath(s.start, s.hertz * 5, s.hertz * 2, s.seconds / 2, 0.05, s.level * 0.5);
}

void Boom(Tape& tape, const Strike& s) {
  tape.AddGlide(s.start, s.hertz * 3, s.hertz, s.seconds, s.level);
  tape.AddBreath(s.start, s.hertz * 18, s.hertz * 1.5, s.seconds, 0.01, s.level * 1.2);
}

/// A quick run of ever softer grains.
void Crunch(Tape& tape, const Strike& s) {
  constexpr double kGrains[] = {1, 1.6, 0.8, 1.3, 0.7};
  for (size_t i = 0; i < std::size(kGrains); ++i) {
    const double share = 1.0 * i / std::size(kGrains);
    const double hertz = s.hertz * kGrains[i];
    // The grains overlap: each lasts 0.3 of the length, and they start 0.14 of it apart. The last
    // starts at 0.56 and ends at 0.86, so the run stays within the length.
    tape.AddBreath(s.start + s.seconds * share * 0.7, hertz * 1.5, hertz, s.seconds * 0.3, 0.05, s.level * (1 - share));
  }
}

/// The note twinkles among its fifths and octaves, which suit any key that the note does.
void Sparkle(Tape& tape, const Strike& s) {
  constexpr double kRatios[] = {1, 2, 1.5, 3, 2, 4, 3};
  for (size_t i = 0; i < std::size(kRatios); ++i) {
    const double share = 1.0 * i / std::size(kRatios);
    // With no seconds of its own, a note sounds just for its instrument's release. The level falls
    // from a half to a fourteenth over the run.
    tape.AddNote(s.start + s.seconds * share, s.voice, s.hertz * kRatios[i], 0, s.level * (1 - share) / 2);
  }
}

/// Short calls, then the last note held over its fourth and octave below.
void Fanfare(Tape& tape, const Strike& s) {
  constexpr double kCallSeconds = 0.07;
  // A lone note is also the last one, so it is held.
  tape.AddNote(s.start, s.voice, s.hertz, s.is_last ? s.seconds : kCallSeconds, s.level);
  if (s.is_last) {
    tape.AddNote(s.start, s.voice, s.hertz * 0.75, s.seconds, s.level * 0.4);
    tape.AddNote(s.start, s.voice, s.hertz * 0.5, s.seconds, s.level * 0.4);
  }
}

/// How a kind of sound is played, and the defaults of its parameters.
struct Family {
  std::string_view name;
  void (*play)(Tape&, const Strike&);
  std::string_view notes;
  float length;
  float gap;
  float room;
  std::string_view voice = {};
};

constexpr Family kFamilies[] = {
    {"pop", Pop, "G5", 0.12f, 0.07f, 0.1f},
    {"click", Click, "C5", 0.06f, 0.06f, 0.05f},
    {"whoosh", Whoosh, "G5", 0.3f, 0.15f, 0.2f},
    {"swish", Swish, "G5", 0.25f, 0.15f, 0.2f},
    {"thud", Thud, "C3", 0.2f, 0.12f, 0.1f},
    {"boom", Boom, "C2", 0.7f, 0.15f, 0.4f},
    {"crunch", Crunch, "C6", 0.2f, 0.1f, 0.15f},
    {"chime", Chime, "C6", 0.05f, 0.08f, 0.35f, "bell"},
    {"sparkle", Sparkle, "C6", 0.4f, 0.1f, 0.5f, "bell"},
    {"fanfare", Fanfare, "G4,C5,E5,G5,C6", 0.5f, 0.11f, 0.5f, "horn"},
};

const Family& FamilyOf(const Line& line) {
  // The first line of a block opens with the effect's name, so its family is the second word; a
  // layer's line opens with the family.
  const std::string& name = line.Word(line.IsIndented() ? 0 : 1, "a family");
  const Family* found = std::ranges::find(kFamilies, name, &Family::name);
  if (found == std::end(kFamilies)) {
    line.Fail("unknown sound family \"" + name + "\"");
  }
  return *found;
}

void AddLayer(Tape& tape, const Line& line) {
  constexpr float kLongest = 10;
  const Family& family = FamilyOf(line);
  const std::vector<std::string> notes = SplitList(line.Text("notes", family.notes));
  // A family without a voice gets the bell just to fill the reference, and the line's "voice" is
  // not read.
  const Instrument& voice =
      Instrument::Named(family.voice.empty() ? "bell" : line.Text("voice", family.voice), line.Where());
  const double at = line.NumberWithin("at", 0, 0, kLongest);
  const double gap = line.NumberWithin("gap", family.gap, 0, kLongest);
  // The least length keeps a glide longer than its attack of 0.003 seconds, which `Envelope`
  // needs: 0.003 / 0.02 is a swell of 0.15, below 1.
  const double length = line.NumberWithin("length", family.length, 0.02f, kLongest);
  const double level = line.NumberWithin("level", 1, 0.01f, 10);
  if (notes.empty()) {
    line.Fail("a sound needs a note");
  }
  for (size_t i = 0; i < notes.size(); ++i) {
    family.play(tape, {at + gap * i, ParsePitch(notes[i], line.Where()), length, level, voice, i + 1 == notes.size()});
  }
}

}  // namespace

void CompileSounds(const Source& source, Output& output) {
  constexpr float kUsualVolume = 0.35f;
  for (const std::vector<Line>& block : ReadBlocks(source)) {
    const Line& head = block.front();
    // Read before the loop, because RejectUnread runs on this line there too. The default comes
    // from the first line's family alone, whatever the other layers are.
    const float room = head.NumberWithin("room", FamilyOf(head).room, 0, 1);
    const float volume = head.NumberWithin("volume", kUsualVolume, 0.01f, 1);
    const std::string& name = head.Name();
    Tape tape;
    for (const Line& line : block) {
      AddLayer(tape, line);
      line.RejectUnread();
    }
    tape.AddRoom(room);
    // Follows the room, which lengthens the tape by 1.5 seconds whether or not echoes fill them.
    tape.TrimTail();
    output.AddAsset(NameKind::Sound, name, Sound(name, 1, Tape::Master({tape}, volume)).Encode(), head.Where());
  }
}

}  // namespace lh::bake
