/*
 * Turns each block of lines, a head and the indented lines below it, into one encoded clip. Every
 * line gets a short-lived Layer, which appends tracks or a cue to the shared clip and stretches
 * its length to cover them. A line either fits a ready-made family to its length and amount, or
 * brings its own keys, sprite frames or cue. Within a clip, no two tracks may drive the same
 * channel of the same node.
 */
#include "bake/clips/clip_compiler.h"

#include <algorithm>

#include "bake/line.h"
#include "platform/anim/clip.h"

namespace lh::bake {
namespace {

using Channel = Clip::Channel;

constexpr float kLongest = 600;

// A name that a source may use, and the unbroken run of channels it drives: "shade" covers Red up
// to Blue, so the order of the Channel enum matters.
struct ChannelName {
  std::string_view name;
  Channel first;
  Channel last = first;
};

constexpr ChannelName kChannels[] = {
    {"x", Channel::X},
    {"y", Channel::Y},
    {"z", Channel::Z},
    {"angle", Channel::AngleZ},
    {"angle-x", Channel::AngleX},
    {"angle-y", Channel::AngleY},
    {"scale", Channel::ScaleX, Channel::ScaleY},
    {"scale-x", Channel::ScaleX},
    {"scale-y", Channel::ScaleY},
    {"shade", Channel::Red, Channel::Blue},
    {"red", Channel::Red},
    {"green", Channel::Green},
    {"blue", Channel::Blue},
    {"alpha", Channel::Alpha},
    {"active", Channel::Active},
};

/// A ready-made motion about the resting pose. Its shapes run over the time 0 to 1, and say by how many times
/// `amount` each channel is away from rest.
struct Family {
  struct Shape {
    std::string_view channel;
    std::string_view curve;
  };

  std::string_view name;
  float length;
  float amount;
  Shape shapes[2];
};

// Each of these starts and ends at 0, so a looped motion repeats without a jump.
constexpr std::string_view kWave = "0:0 0.25:1:out-sine 0.75:-1:in-out-sine 1:0:in-sine";
constexpr std::string_view kSwell = "0:0 0.5:1:in-out-sine 1:0:in-out-sine";
constexpr std::string_view kRattle = "0:0 0.12:1 0.32:-0.8 0.52:0.55 0.7:-0.3 0.86:0.12 1:0";

constexpr Family kFamilies[] = {
    {"pop-in", 0.3f, 1, {{"scale", "0:-1 1:0:out-back"}}},
    {"pop-out", 0.25f, 1, {{"scale", "0:0 1:-1:in-back"}}},
    {"fade-in", 0.25f, 1, {{"alpha", "0:-1 1:0:out-quad"}}},
    {"fade-out", 0.25f, 1, {{"alpha", "0:0 1:-1:in-quad"}}},
    {"pulse", 0.8f, 0.08f, {{"scale", kSwell}}},
    {"blink", 0.8f, 0.7f, {{"alpha", "0:0 0.5:-1 1:0"}}},
    {"squash", 0.35f, 0.18f, {{"scale-x", "0:0 0.25:1 0.6:-0.45 1:0"}, {"scale-y", "0:0 0.25:-1 0.6:0.45 1:0"}}},
    {"bob", 2, 0.05f, {{"y", kWave}}},
    {"hop", 0.5f, 0.25f, {{"y", "0:0 0.35:1:out-quad 1:0:out-bounce"}}},
    {"shake", 0.4f, 0.06f, {{"x", kRattle}}},
    {"wobble", 0.5f, 10, {{"angle", kRattle}}},
    {"sway", 2, 4, {{"angle", kWave}}},
    {"spin", 2, 360, {{"angle", "0:0 1:-1:linear"}}},
    {"hold", 1, 0, {}},
};

// The name must be in the table, since the search result is dereferenced unchecked; only the
// shapes of kFamilies are looked up here.
const ChannelName& ChannelNamed(std::string_view name) {
  return *std::ranges::find(kChannels, name, &ChannelName::name);
}

/// Turns a family's shape into seconds, and into the offsets or factors of a relative track.
Curve Fitted(const Family::Shape& shape, float length, float amount) {
  // Channels up to AngleZ are offsets and rest at 0, the later ones are factors and rest at 1. For
  // "pulse" the middle key lands at 0.5 * 0.8 = 0.4 seconds with the value 1 + 1 * 0.08 = 1.08.
  const float rest = ChannelNamed(shape.channel).first <= Channel::AngleZ ? 0 : 1;
  Curve curve = Curve::Parse(shape.curve).value();
  for (Curve::Key& key : curve.keys) {
    key.time *= length;
    key.value = rest + key.value * amount;
    // A tangent is value over time, so it takes the scale of both.
    key.in_tangent *= amount / length;
    key.out_tangent *= amount / length;
  }
  return curve;
}

/// Adds what one line says to a clip.
class Layer {
 public:
  Layer(Clip& clip, const Line& line)
      : m_clip(clip), m_line(line), m_path(line.Text("path", "")), m_at(line.NumberWithin("at", 0, 0, kLongest)) {}

  void Add(Output& output) {
    // On a head line the first word is the clip's name.
    const std::string& family = m_line.Word(m_line.IsIndented() ? 0 : 1, "a family");
    if (family == "keys") {
      AddKeys();
    } else if (family == "frames") {
      AddFrames(output);
    } else if (family == "cue") {
      m_clip.cues.push_back({m_at, m_line.Text("name")});
      Lasts(0);
    } else {
      AddFamily(family);
    }
  }

 private:
  void AddFamily(const std::string& name) {
    const Family* family = std::ranges::find(kFamilies, name, &Family::name);
    if (family == std::end(kFamilies)) {
      m_line.Fail("unknown clip family \"" + name + "\"");
    }
    const float length = Length(family->length);
    const float amount = m_line.Number("amount", family->amount);
    for (const Family::Shape& shape : family->shapes) {
      // Families with fewer than two shapes leave the rest empty.
      if (!shape.channel.empty()) {
        AddTracks(ChannelNamed(shape.channel), true, Fitted(shape, length, amount));
      }
    }
    // Needed for "hold", which has no track to stretch the clip.
    Lasts(length);
  }

  void AddKeys() {
    const bool relative = m_line.Flag("relative");
    // Goes by the table, not by the line, so a misspelt channel stays unread and is left for
    // RejectUnread to catch.
    for (const ChannelName& channel : kChannels) {
      if (!m_line.Has(channel.name)) {
        continue;
      }
      const std::optional<Curve> curve = Curve::Parse(m_line.Text(channel.name));
      if (!curve) {
        m_line.Fail(std::string(channel.name) + " needs TIME:VALUE[:EASING] keys in order of time");
      }
      AddTracks(channel, relative, *curve);
    }
  }

  void AddFrames(Output& output) {
    constexpr float kUsualFrameSeconds = 0.1f;
    const std::vector<std::string> sprites = m_line.List("sprites");
    if (sprites.empty()) {
      m_line.Fail("frames need sprites");
    }
    for (const std::string& sprite : sprites) {
      output.Use(NameKind::Sprite, sprite, m_line.Where());
    }
    Curve curve{.keys = {Curve::Key{}}};
    // Four sprites without a length climb to 4 in 0.4 seconds, one for each 0.1.
    curve.EaseTo(Length(kUsualFrameSeconds * sprites.size()), static_cast<float>(sprites.size()), Ease::Linear);
    AddTracks({"sprites", Channel::Sprite}, false, curve);
    m_clip.tracks.back().sprites = sprites;
  }

  void AddTracks(const ChannelName& channels, bool relative, Curve curve) {
    // Comes before the shift, because Lasts adds the start time itself: a curve of 0.5 seconds at
    // 2 ends at 2.5, not at 4.5.
    Lasts(curve.EndTime());
    for (Curve::Key& key : curve.keys) {
      key.time += m_at;
    }
    for (int number = static_cast<int>(channels.first); number <= static_cast<int>(channels.last); ++number) {
      const auto channel = static_cast<Channel>(number);
      const auto clashes = [&](const Clip::Track& track) { return track.path == m_path && track.channel == channel; };
      if (std::ranges::any_of(m_clip.tracks, clashes)) {
        m_line.Fail("the clip drives " + std::string(channels.name) + " of that node already");
      }
      m_clip.tracks.push_back({m_path, channel, relative, curve, {}});
    }
  }

  float Length(float usual) const { return m_line.NumberWithin("length", usual, Clip::kShortest, kLongest); }
  void Lasts(float seconds) { m_clip.length = std::max(m_clip.length, m_at + seconds); }

  Clip& m_clip;
  const Line& m_line;
  std::string m_path;
  float m_at;
};

}  // namespace

void CompileClips(const Source& source, Output& output) {
  for (const std::vector<Line>& block : ReadBlocks(source)) {
    const Line& head = block.front();
    Clip clip(head.Name());
    clip.length = Clip::kShortest;
    // With "loop" given, "ping-pong" is not asked for and stays unread, so a head with both is
    // rejected.
    if (head.Flag("loop")) {
      clip.wrap = Wrap::Loop;
    } else if (head.Flag("ping-pong")) {
      clip.wrap = Wrap::PingPong;
    }
    for (const Line& line : block) {
      Layer(clip, line).Add(output);
      line.RejectUnread();
    }
    // Stable, so cues at the same time keep the order of their lines.
    std::ranges::stable_sort(clip.cues, {}, &Clip::Cue::time);
    output.AddAsset(NameKind::Clip, clip.Name(), clip.Encode(), head.Where());
  }
}

}  // namespace lh::bake
