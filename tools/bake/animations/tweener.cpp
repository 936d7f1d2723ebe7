/*
 * Builds the table record of one tween from a line and the defaults of its family. Read first sets
 * what all channels share, which is the id, timing, sound and effect, and then branches on the
 * channel for the start and end values. A parameter is taken from the line, or else from the
 * family's defaults, or else from a fallback in the code. Errors are raised through the line, and
 * the sounds and effects used are noted in the output.
 */
#include "bake/animations/tweener.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "platform/anim/curve.h"

namespace lh::bake {
namespace {

// The game stores each of these as its position in the list.
constexpr std::string_view kStyles[] = {"once", "loop", "ping-pong"};
constexpr std::string_view kSortings[] = {"none", "front", "back"};
// The kinds of the three lists agree only in their first four words: "xy" is 4 here but 6 for a
// scale, so a kind must be looked up in the list of its own channel.
constexpr std::string_view kMoveKinds[] = {"relative", "target", "shake", "punch", "xy", "xy-target", "circle"};
constexpr std::string_view kScaleKinds[] = {"relative", "target",   "shake", "punch",
                                            "edge",     "absolute", "xy",    "xy-target"};
constexpr std::string_view kRotateKinds[] = {"relative", "target", "shake", "punch", "absolute", "near-target", "face"};

/// Below this the game takes a squared distance for none.
constexpr float kNoChange = 1e-10f;

using Values = std::vector<float>;

// Pairs each letter with the value at the same index, so `values` must be at least as long as
// `letters`.
JsonObject Named(std::string_view letters, const Values& values) {
  JsonObject object;
  for (size_t i = 0; i < letters.size(); ++i) {
    object[letters.substr(i, 1)] = ToJson(values[i]);
  }
  return object;
}

// Measures the vector as a whole: one component off by 0.001 adds 1e-6 and is a change, while one
// off by 0.000001 adds 1e-12 and is not.
bool IsAll(float expected, const Values& values) {
  float squaredDistance = 0;
  for (const float value : values) {
    squaredDistance += (value - expected) * (value - expected);
  }
  return squaredDistance < kNoChange;
}

// Good for one Read, which moves the finished tween out.
class TweenerReader {
 public:
  TweenerReader(const Line& line, Output& output)
      : m_line(line),
        m_family(AnimationFamilyOf(line)),
        m_defaults(m_family.defaults, line.Where()),
        m_output(output) {}

  Tweener Read(const std::string& stepName) {
    m_tweener.channel = m_family.channel;
    Set("id", ToJson(stepName));
    ReadTiming();
    ReadSoundAndEffect();
    switch (m_family.channel) {
      case Channel::Position:
        ReadPosition();
        break;
      case Channel::Scale:
        ReadScale();
        break;
      case Channel::Rotation:
        // A single number turns about z: the "to=-360" of "spin" becomes (0, 0, -360).
        ReadEnds("rotateType", kRotateKinds, {0, 0, 1});
        break;
      case Channel::Alpha:
        ReadAlpha();
        break;
      case Channel::Color:
        ReadColor();
        break;
    }
    return std::move(m_tweener);
  }

 private:
  // A parameter on the line replaces the default as a whole: "to=5" on a "shake" gives (5, 5, 0)
  // and keeps nothing of the family's 10,6.
  const Line& Holder(std::string_view key) const { return m_line.Has(key) ? m_line : m_defaults; }
  std::string Text(std::string_view key, std::string_view fallback = "") const {
    return Holder(key).Text(key, fallback);
  }
  float Number(std::string_view key) const { return Holder(key).Number(key, 0); }
  void Set(std::string_view key, Json value) { m_tweener.record[key] = std::move(value); }

  // The position of the word in the list. A key that is given nowhere counts as the first word,
  // hence 0.
  int Choice(std::string_view key, std::span<const std::string_view> words) const {
    const auto found = std::ranges::find(words, Text(key, words.front()));
    if (found == words.end()) {
      m_line.Fail(fmt::format("\"{}\" must be one of: {}", key, fmt::join(words, " ")));
    }
    return static_cast<int>(found - words.begin());
  }

  /// A single number is spread over the axes as `single` says; two numbers get the z that is given.
  Values Vector(std::string_view key, const Values& single, float z = 0, Values fallback = {0, 0, 0}) const {
    // With `single` as {1, 1, 0}, "12" becomes (12, 12, 0), and "0,16" becomes (0, 16, z). The
    // fallback serves only a key that neither the line nor the family has.
    Values values = Holder(key).Numbers(key, std::move(fallback));
    if (values.size() == 1) {
      return {values[0] * single[0], values[0] * single[1], values[0] * single[2]};
    }
    if (values.size() == 2) {
      values.push_back(z);
    }
    if (values.size() != 3) {
      m_line.Fail(fmt::format("\"{}\" takes one to three numbers", key));
    }
    return values;
  }

  Json Easing(std::string_view key, std::string_view fallback) const {
    const std::optional<Curve> curve = Curve::Parse(Text(key, fallback));
    if (!curve) {
      m_line.Fail(fmt::format("\"{}\" is neither an easing nor a list of TIME:VALUE", Text(key)));
    }
    return ToJson(*curve);
  }

  void RejectIfStill(bool isStill) const {
    if (isStill) {
      m_line.Fail("the tween changes nothing, so the game would skip it");
    }
  }

  void ReadTiming() {
    // A missing number reads as 0, which is fine for a delay but not for a duration.
    if (Number("time") <= 0 || Number("delay") < 0) {
      m_line.Fail("\"time\" must be above 0, and \"delay\" not below");
    }
    Set("curve", Easing("ease", "linear"));
    Set("type", Choice("style", kStyles));
    Set("duration", ToJson(Number("time")));
    Set("dely", ToJson(Number("delay")));
    m_tweener.loops = Text("style") == "loop";
  }

  void ReadSoundAndEffect() {
    m_output.Use(NameKind::Sound, Text("sound"), m_line.Where());
    Set("sound", ToJson(Text("sound")));
    // Asks the line alone, so a family cannot bring an effect. Returning here also leaves
    // "effectDelay" and its like unread when there is no effect, for AddTween's RejectUnread to
    // catch.
    if (!m_line.Has("effect")) {
      return;
    }
    m_output.Use(NameKind::Effect, Text("effect"), m_line.Where());
    Set("effect", JsonObject{{"effect", Text("effect")},
                             {"delay", ToJson(Number("effectDelay"))},
                             {"sort", Choice("effectSort", kSortings)},
                             {"asChild", m_line.Flag("follow")},
                             {"scale", Named("xyz", Vector("effectScale", {1, 1, 1}, 1, {1, 1, 1}))},
                             {"offset", Named("xyz", Vector("effectOffset", {1, 1, 0}))}});
  }

  void ReadEnds(std::string_view kindMember, std::span<const std::string_view> kinds, const Values& single,
                float z = 0) {
    Set(kindMember, Choice("kind", kinds));
    const std::string kind = Text("kind", "relative");
    const Values from = Vector("from", single, z);
    const Values to = Vector("to", single, z);
    // A relative tween is still only if both ends are zero, not if they are equal: "wait" goes
    // from 1 to 1 and passes, while a "move" with neither "from" nor "to" is refused. "edge" is
    // refused whatever its numbers.
    RejectIfStill(kind == "edge" || (kind == "relative" && IsAll(0, from) && IsAll(0, to)));
    Set("from", Named("xyz", from));
    Set("to", Named("xyz", to));
    // These kinds take a second curve, for y, which is the same as "ease" unless "easeY" is given.
    // "lob" has both: linear and in-back.
    if (kind.starts_with("xy")) {
      Set("curve1", Easing("easeY", Text("ease", "linear")));
    }
    // The suffix covers "target", "xy-target" and "near-target". AddTween turns this flag into a
    // row that bars windows from waiting for the animation.
    m_tweener.needsTarget = kind.ends_with("target") || kind == "face";
  }

  void ReadPosition() {
    ReadEnds("posType", kMoveKinds, {1, 1, 0});
    Set("mode", m_line.Flag("on-screen") ? 1 : 0);
    // True for "arc" even if the line is silent, because the family's defaults hold a bend.
    Set("useCurve", Holder("bend").Has("bend"));
    Set("curveMoves", Named("xyz", Vector("bend", {1, 1, 0})));
  }

  void ReadScale() {
    // For a shake or punch the numbers are strengths, so a z left out is 0: "squash" punches by
    // (0.18, -0.18, 0). Elsewhere they are factors, and a z of 1 leaves the depth as it is.
    const bool isOffset = Text("kind") == "shake" || Text("kind") == "punch";
    ReadEnds("scaleType", kScaleKinds, {1, 1, 1}, isOffset ? 0 : 1);
  }

  void ReadAlpha() {
    // Only 0 to 0 is refused, which is also what a line without either end would give; equal ends
    // of another value pass.
    RejectIfStill(Number("from") == 0 && Number("to") == 0);
    Set("from", ToJson(Number("from")));
    Set("to", ToJson(Number("to")));
  }

  void ReadColor() {
    Values from = ParseColor(Text("from", "#ffffff"), m_line.Where());
    const Values to = ParseColor(Text("to", "#ffffff"), m_line.Where());
    const float glow = Holder("glow").Number("glow", 1);
    // Brightens red, green and blue of the start colour but not its alpha: with the glow of
    // "flash", a red of 1 becomes 1.8.
    std::for_each_n(from.begin(), 3, [glow](float& channel) { channel *= glow; });
    // White to white changes nothing. The test follows the glow, so a glowing white start does
    // count as a change.
    RejectIfStill(IsAll(1, from) && IsAll(1, to));
    Set("from", Named("rgba", from));
    Set("to", Named("rgba", to));
    Set("hdr", m_line.Flag("hdr") || Holder("glow").Has("glow"));
  }

  const Line& m_line;
  // Must stay declared before `m_defaults`, whose initialiser reads it.
  const AnimationFamily& m_family;
  const Line m_defaults;
  Output& m_output;
  Tweener m_tweener;
};

}  // namespace

Tweener ReadTweener(const Line& line, const std::string& stepName, Output& output) {
  return TweenerReader(line, output).Read(stepName);
}

}  // namespace lh::bake
