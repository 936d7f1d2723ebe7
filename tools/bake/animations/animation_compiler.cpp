/*
 * Turns the lines of an animation source into table rows. Each animation gets its own
 * AnimationBuilder, which is fed the opening line, then the indented lines after it, and is closed
 * by Finish. Every line adds one tween to the newest step and sends that tween's row out at once.
 * The animation's own row waits for Finish, because it embeds the records of all the steps.
 */
#include "bake/animations/animation_compiler.h"

#include <fmt/format.h>

#include "bake/animations/animation_tables.h"
#include "bake/animations/tweener.h"

namespace lh::bake {
namespace {

/// The tables class animations by use; nothing reads this, so all count as made to order.
constexpr int kCustomAnimation = 1;

struct Step {
  /// Also the key of its tweeners, so it is unique among all animations.
  std::string name;
  // Starts with only the step's name. The use flags set in it later also mark which channels are
  // taken.
  JsonObject record;
  bool hasFiniteTween = false;
};

/// Collects the lines of one animation.
class AnimationBuilder {
 public:
  AnimationBuilder(const Line& first, Output& output) : m_name(first.Name()), m_where(first.Where()), m_output(output) {
    // StartStep puts a "#" between the name and the step number, so a name that held one could
    // clash with a step of another animation. "and" and "then" are the words that Continue looks
    // for.
    if (m_name.empty() || m_name.find('#') != m_name.npos || m_name == "and" || m_name == "then") {
      first.Fail(fmt::format("\"{}\" cannot be the name of an animation", m_name));
    }
    StartStep();
    AddTween(first);
  }

  void Continue(const Line& line) {
    if (line.Name() == "then") {
      // Has to be tested before StartStep, which appends a step whose flag is still false.
      if (!m_steps.back().hasFiniteTween) {
        line.Fail("nothing can follow a step that only loops");
      }
      StartStep();
    } else if (line.Name() != "and") {
      line.Fail("an indented line starts with \"and\" or \"then\"");
    }
    AddTween(line);
  }

  void Finish() {
    JsonArray steps;
    for (const Step& step : m_steps) {
      steps.push_back(step.record);
    }
    const JsonObject record = {
        {"Name", m_name}, {"Id", m_name}, {"animId", m_steps.size()}, {"type", kCustomAnimation}, {"datas", steps}};
    AddRow(kAnimationTable, m_name, WriteJson(record));
    m_output.definitions.push_back({NameKind::Animation, m_name, m_where});
    // Looking at the last step is enough: Continue refuses a "then" after a step that only loops,
    // so the earlier ones do end.
    if (!m_steps.back().hasFiniteTween) {
      AddRow(kEndlessAnimations, m_name, "loops");
    }
  }

 private:
  void AddRow(std::string_view table, const std::string& name, std::string data) {
    m_output.rows.push_back({std::string(table), name, std::move(data), m_where});
  }

  void StartStep() {
    // The first step keeps the plain name and the others count from 2: the second step of
    // "coin_collect" is "coin_collect#2".
    const std::string name = m_steps.empty() ? m_name : fmt::format("{}#{}", m_name, m_steps.size() + 1);
    m_steps.push_back({name, {{"name", name}}});
  }

  void AddTween(const Line& line) {
    Step& step = m_steps.back();
    const Tweener tweener = ReadTweener(line, step.name, m_output);
    const ChannelFacts& channel = kChannels.at(static_cast<size_t>(tweener.channel));
    // `emplace` leaves an existing member alone and reports false, so "pop" followed by "and
    // scale" fails: both tween the scale.
    if (!step.record.emplace(channel.useFlag, true).second) {
      line.Fail("the step tweens this property already");
    }
    step.hasFiniteTween |= !tweener.loops;
    AddRow(channel.table, step.name, WriteJson(tweener.record));
    // Filed under the animation's name, not the step's, because CheckAwaited looks for the names
    // of whole animations.
    if (tweener.needsTarget) {
      AddRow(kEndlessAnimations, m_name, "needs a target from code");
    }
    if (line.Has("clip")) {
      step.record["clipName"] = line.Text("clip");
      m_output.Use(NameKind::Clip, line.Text("clip"), line.Where());
    }
    AddTriggers(line, "onStart", "startTrigger");
    AddTriggers(line, "onEnd", "endTrigger");
    line.RejectUnread();
  }

  /// Reads a list of OBJECT:ANIMATION, which the step starts on other scene objects.
  void AddTriggers(const Line& line, std::string_view key, const std::string& member) {
    JsonObject& step = m_steps.back().record;
    for (const std::string& trigger : line.List(key)) {
      const std::vector<std::string> parts = SplitList(trigger, ":");
      if (parts.size() != 2) {
        line.Fail(fmt::format("\"{}\" takes a list of OBJECT:ANIMATION", key));
      }
      m_output.Use(NameKind::Animation, parts[1], line.Where());
      // Three members grow side by side: for "onEnd" with a:x and b:y, "endTriggerObj" is [a, b],
      // "endTrigger" is [x, y] and "endTriggerCount" is 2.
      Append(step[member + "Obj"], parts[0]);
      const size_t count = Append(step[member], parts[1]);
      step[member + "Count"] = count;
    }
  }

  static size_t Append(Json& list, const std::string& item) {
    // A member that was just created by `[]` is null, and becomes an array with its first item.
    JsonArray& items = list.is_array() ? list.as_array() : list.emplace_array();
    items.emplace_back(item);
    return items.size();
  }

  std::string m_name;
  Location m_where;
  Output& m_output;
  std::vector<Step> m_steps;
};

}  // namespace

void CompileAnimations(const Source& source, Output& output) {
  const std::vector<Line> lines = ReadLines(source);
  for (auto line = lines.begin(); line != lines.end();) {
    AnimationBuilder animation(*line, output);
    // Stops at the next line that is not indented, which opens the next animation; hence the outer
    // loop has no increment.
    for (++line; line != lines.end() && line->IsIndented(); ++line) {
      animation.Continue(*line);
    }
    animation.Finish();
  }
}

}  // namespace lh::bake
