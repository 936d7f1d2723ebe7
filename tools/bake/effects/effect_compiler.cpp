/*
 * Compiles each effect, an unindented line and the indented ones after it, into a template with a
 * child node for each emitter. A line picks a family of ready-made emitter texts; its own settings
 * are laid over theirs, converted to local units and palette colors, checked with the particle
 * reader and stored as attributes. Meanwhile the builder tracks the latest end time and whether an
 * emitter plays by itself. Finish writes both to the root, so it has to follow the last family.
 */
#include "bake/effects/effect_compiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "bake/art/library.h"
#include "bake/effects/families.h"
#include "bake/line.h"
#include "platform/assets/template.h"
#include "platform/render/particle_settings.h"
#include "platform/render/sprite.h"
#include "platform/scene/attributes.h"

namespace lh::bake {
namespace {

constexpr std::string_view kEmitterType = "Particles";

/// The settings that hold for all emitters of a family; the others adjust its main one.
constexpr std::string_view kSharedSettings[] = {"color", "delay", "loop", "autoplay", "trailing"};
constexpr std::string_view kLengths[] = {"size", "area", "speed", "gravity"};

/// An emitter's settings by name, each a list of words.
using Settings = std::map<std::string, std::vector<std::string>, std::less<>>;

/// How a line places its family as a whole.
struct Placement {
  /// Local units to a design pixel.
  float unit = 1;
  Vec2 position{0};
  int order = 0;
};

Placement ReadPlacement(const Line& line) {
  const std::vector<float> at = line.Numbers("at", {0, 0});
  const float scale = line.Number("scale", 1);
  if (at.size() != 2 || scale <= 0) {
    line.Fail("\"at\" must be two numbers, and \"scale\" more than 0");
  }
  // The scale goes into the unit alone, so it sizes the family without moving it.
  return {.unit = scale / Sprite::kLogicalPixelsPerUnit,
          .position = Vec2(at[0], at[1]) / Sprite::kLogicalPixelsPerUnit,
          .order = line.Integer("order", 0)};
}

Settings ReadSettings(const Line& line) {
  Settings settings;
  for (const std::string& key : line.Keys()) {
    settings[key] = line.List(key);
  }
  // ReadPlacement and AddFamily use these; left in, they would reach Check as settings of the
  // emitter.
  for (const char* placing : {"at", "scale", "order", "name"}) {
    settings.erase(placing);
  }
  return settings;
}

void Adjust(Settings& settings, const Settings& wishes, bool isMain) {
  for (const auto& [key, value] : wishes) {
    // Wishes that are not shared are passed over for a side emitter; the main one takes all of
    // them, so a misspelt name still fails in Check.
    if (isMain || std::ranges::count(kSharedSettings, key) > 0) {
      settings[key] = value;
    }
  }
}

/// Builds the template of one effect, a family at a time.
class EffectBuilder {
 public:
  EffectBuilder(const Line& first, const Palette& palette, Output& output)
      : m_where(first.Where()), m_palette(palette), m_output(output) {
    m_root.name = first.Name();
    AddFamily(first, first.Family());
  }

  void AddFamily(const Line& line, std::string_view familyName) {
    const EffectFamily& family = FindEffectFamily(familyName, line.Where());
    const Placement placement = ReadPlacement(line);
    const Settings wishes = ReadSettings(line);
    for (const std::string_view& text : family.emitters) {
      // The last text is the main emitter. It is told by its address, so the loop variable has to
      // stay a reference.
      const bool isMain = &text == &family.emitters.back();
      // Takes the place of the effect's line, so that a fault in the family's text is reported
      // there.
      const Line emitter(text, line.Where());
      Settings settings = ReadSettings(emitter);
      Adjust(settings, wishes, isMain);
      AddEmitter(isMain ? line.Text("name", emitter.Name()) : emitter.Name(), settings, placement, line);
    }
    line.RejectUnread();
  }

  void Finish() {
    m_root.components.push_back(
        {std::string(kEmitterType),
         {{"duration", fmt::to_string(m_duration)}, {"autoplay", fmt::to_string(m_playsByItself)}}});
    m_output.AddAsset(NameKind::Effect, m_root.name, Template::Encode(m_root), m_where);
  }

 private:
  void AddEmitter(const std::string& name, const Settings& settings, const Placement& placement, const Line& line) {
    Attributes attributes;
    for (const auto& [key, words] : settings) {
      attributes.Set(key, Translate(key, words, placement.unit, line.Where()));
    }
    const ParticleSettings checked = Check(attributes, line);
    m_output.Use(NameKind::Sprite, checked.sprite, line.Where());

    // A single burst lasts as long as its particles do.
    const float duration = attributes.Has("duration") ? checked.duration : std::max(checked.life.x, checked.life.y);
    attributes.Set("duration", fmt::to_string(duration));
    // Set after Check, which rejects every setting that the particle reader leaves unread.
    attributes.Set("order", fmt::to_string(placement.order));
    // Without a duration, a delay of 0.2 and a life of 0.4 to 0.6 make the effect last at least
    // 0.8.
    m_duration = std::max(m_duration, checked.delay + duration);
    m_playsByItself = m_playsByItself || checked.autoplay;

    TemplateNode& node = m_root.children.emplace_back();
    node.name = name;
    node.position = {placement.position.x, placement.position.y, 0};
    node.components.push_back({std::string(kEmitterType), attributes.All()});
  }

  /// From design pixels and hues to what an emitter reads.
  std::string Translate(std::string_view key, std::vector<std::string> words, float unit, const Location& where) const {
    for (std::string& word : words) {
      if (std::ranges::count(kLengths, key) > 0) {
        word = fmt::to_string(ParseNumber(word, where) * unit);
      } else if (key == "color" || key == "tint") {
        word = m_palette.ColorOf(word, where);
      }
    }
    return fmt::to_string(fmt::join(words, " "));
  }

  /// Reads the settings as the game will, so that the bake fails where the game would.
  static ParticleSettings Check(const Attributes& attributes, const Line& line) {
    ParticleSettings settings;
    try {
      settings.Read(attributes);
    } catch (const AttributeError& error) {
      line.Fail(error.what());
    }
    // Has to follow Read, since what Read did not ask for is what counts as unread.
    if (const std::vector<std::string> unread = attributes.Unread(); !unread.empty()) {
      line.Fail(fmt::format("unknown parameter \"{}\"", unread.front()));
    }
    // A rate of 2 over a duration of 0.4 yields 0.8 of a particle, so without a count or a loop it
    // fails.
    if (settings.sprite.empty() || (settings.count == 0 && settings.rate * settings.duration < 1 && !settings.loop)) {
      line.Fail("the effect would show nothing: it needs a sprite, and a count or a rate");
    }
    return settings;
  }

  Location m_where;
  const Palette& m_palette;
  Output& m_output;
  TemplateNode m_root;
  float m_duration = 0;
  bool m_playsByItself = false;
};

}  // namespace

void CompileEffects(const Source& source, Output& output) {
  const Library look(source);
  const std::vector<Line> lines = ReadLines(source);
  for (auto line = lines.begin(); line != lines.end();) {
    // Can hold only for the first line, as the inner loop takes all indented lines after a head.
    if (line->IsIndented()) {
      line->Fail("an indented line adds to the effect above it, and there is none");
    }
    EffectBuilder effect(*line, look.Hues(), output);
    // Leaves the iterator at the next head or at the end, so the outer loop does not step itself.
    for (++line; line != lines.end() && line->IsIndented(); ++line) {
      effect.AddFamily(*line, line->Word(0, "a family"));
    }
    effect.Finish();
  }
}

}  // namespace lh::bake
