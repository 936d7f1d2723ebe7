/*
 * Turns the text of a story into JSON: a list of states, each with its steps, the states that its
 * events lead to, and the one that it goes on to. StoryBuilder reads the blocks one by one, checks
 * each step against the table of story actions, and notes targets and route choices on the way.
 * What depends on the whole story is settled after the last block. Names of texts, layouts and
 * sounds are handed to the Output and not looked up here.
 */
#include "bake/stories/story_compiler.h"

#include <fmt/format.h>

#include <boost/json.hpp>

#include "bake/line.h"
#include "home/story/story_values.h"
#include "platform/core/json.h"
#include "platform/core/ordered_map.h"

namespace lh::bake {
namespace {

constexpr std::string_view kStoryPrefix = "Story_";
constexpr std::string_view kFinishStep = "FsmStoryFinish";
constexpr std::string_view kRouteStart = "FsmChooseRouteStart";
constexpr std::string_view kRouteEnd = "FsmChooseRouteEnd";
constexpr std::string_view kRouteEvent = "Route";

/// What a route choice's end needs of the state that holds it.
struct RouteChoice {
  Location where;
  // The index in m_states of the state that holds the choice.
  size_t state = 0;
  size_t count = 0;
  bool sendsEvents = false;
};

std::string StepNames() {
  std::string names;
  for (const StoryActionInfo& action : story_actions::kAll) {
    names += names.empty() ? "" : " ";
    names += action.name;
  }
  return names;
}

/// The names a value uses, for the bake to check that they exist.
void UseNames(const StoryValueInfo& info, const Json& value, const Location& where, Output& output) {
  // `value` must be what ParseStoryValue gives for this kind: the as_ calls throw on JSON of
  // another type.
  if (info.kind == StoryValue::TextKey) {
    output.Use(NameKind::TextKey, std::string(value.as_string()), where);
  } else if (info.kind == StoryValue::Template) {
    output.Use(NameKind::Layout, std::string(value.as_string()), where);
  } else if (info.kind == StoryValue::Sound) {
    output.Use(NameKind::Sound, std::string(value.as_string()), where);
  } else if (info.kind == StoryValue::Routes) {
    for (const Json& route : value.as_array()) {
      output.Use(NameKind::TextKey, std::string(route.at("content").as_string()), where);
    }
  }
}

class StoryBuilder {
 public:
  // Keeps both by address: the source must outlive the builder, and `output` must not be null.
  StoryBuilder(const Source& source, Output* output) : m_source(source), m_output(output) {}

  std::string Build() {
    for (const std::vector<Line>& block : ReadBlocks(m_source)) {
      AddState(block);
    }
    if (m_states.empty()) {
      throw SourceError(m_source.At(1), "a story needs a state");
    }
    // Waits until the last block is read, because a state may lead to one further down, whose name
    // is not known before.
    LeadOnByOrder();
    CheckTransitions();
    CheckRoutes();
    if (!m_hasFinish) {
      throw SourceError(m_source.At(1), fmt::format("a story must reach {}, or it never ends", kFinishStep));
    }
    return WriteJson(Json{{"states", m_states}});
  }

 private:
  void AddState(const std::vector<Line>& block) {
    const Line& head = block.front();
    const std::string& name = head.Name();
    if (m_names.Contains(name)) {
      head.Fail(fmt::format("the state \"{}\" is there twice", name));
    }
    m_names[name] = head.Where();
    boost::json::object state{{"name", name}, {"steps", boost::json::array()}, {"on", boost::json::object()}};
    // The first step may stand on the state's own line, after its name.
    if (head.WordCount() > 1) {
      AddStep(state, head, 1);
    } else {
      head.RejectUnread();
    }
    for (size_t i = 1; i < block.size(); ++i) {
      AddLine(state, block[i]);
    }
    // Added only now that its lines are read: NoteStep takes the size of m_states as this state's
    // index.
    m_states.push_back(std::move(state));
  }

  void AddLine(boost::json::object& state, const Line& line) {
    const std::string& word = line.Name();
    if (word == "on") {
      const std::string& event = line.Word(1, "an event");
      if (state.at("on").as_object().contains(event)) {
        line.Fail(fmt::format("the event \"{}\" is there twice", event));
      }
      state.at("on").as_object()[event] = line.Word(2, "the state that it leads to");
      Expect(line.Word(2, ""), line.Where());
    } else if (word == "then") {
      if (state.contains("then")) {
        line.Fail("a state leads on to one state");
      }
      state["then"] = line.Word(1, "the state that it leads to");
      Expect(line.Word(1, ""), line.Where());
    } else {
      // Any other word is taken for a step. AddStep rejects unread words itself, hence the early
      // return.
      AddStep(state, line, 0);
      return;
    }
    line.RejectUnread();
  }

  void AddStep(boost::json::object& state, const Line& line, size_t at) {
    const std::string& name = line.Word(at, "a step");
    const StoryActionInfo* action = FindStoryAction(name);
    if (!action) {
      line.Fail(fmt::format("\"{}\" is no step of a story; they are: {}", name, StepNames()));
    }
    boost::json::object step{{"do", name}};
    for (const std::string& key : line.Keys()) {
      const StoryValueInfo* info = FindStoryValue(*action, key);
      if (!info) {
        line.Fail(fmt::format("{} takes no \"{}\"", name, key));
      }
      const std::string text = line.Text(key);
      std::optional<Json> value = ParseStoryValue(info->kind, text);
      if (!value) {
        line.Fail(fmt::format("\"{}\" is no value for {} of {}", text, key, name));
      }
      // Has to come before the value is moved into the step.
      UseNames(*info, *value, line.Where(), *m_output);
      step[key] = std::move(*value);
    }
    for (const StoryValueInfo& info : action->values) {
      // Slots without a name are passed over. A value with a fallback may be left out, and is then
      // absent from the JSON too.
      if (!info.name.empty() && !info.fallback && !step.contains(info.name)) {
        line.Fail(fmt::format("{} needs {}", name, info.name));
      }
    }
    line.RejectUnread();
    // Both calls read the step, so they come before it is moved into the state.
    UseHeads(*action, step, line.Where());
    NoteStep(name, step, line.Where());
    state.at("steps").as_array().push_back(std::move(step));
  }

  /// A character's head is the template "Story_", the role, "_" and the head's name.
  void UseHeads(const StoryActionInfo& action, const boost::json::object& step, const Location& where) {
    // Looks at neighbours: a role's head is the value right after it in the table. The role "Cook"
    // with the head "Happy" uses the layout "Story_Cook_Happy"; the role "None" uses no layout.
    for (size_t i = 0; i + 1 < StoryActionInfo::kMostValues; ++i) {
      const StoryValueInfo& role = action.values[i];
      const StoryValueInfo& head = action.values[i + 1];
      if (role.kind != StoryValue::Role || head.name.empty()) {
        continue;
      }
      const Json* who = step.if_contains(role.name);
      const Json* face = step.if_contains(head.name);
      if (who && face && who->as_string() != "None") {
        m_output->Use(NameKind::Layout,
                      fmt::format("{}{}_{}", kStoryPrefix, std::string_view(who->as_string()),
                                  std::string_view(face->as_string())),
                      where);
      }
    }
  }

  void NoteStep(std::string_view name, const boost::json::object& step, const Location& where) {
    m_hasFinish |= name == kFinishStep;
    if (name == kRouteStart) {
      // Only the two types named below branch by events; CheckRoutes passes over choices of
      // another type.
      const std::string_view type = step.at("type").as_string();
      m_routes.push_back({.where = where,
                          .state = m_states.size(),
                          .count = step.at("routes").as_array().size(),
                          .sendsEvents = type == "Dialog" || type == "DialogAndFurniture"});
    }
  }

  /// A state that says nothing else leads to the one below it.
  void LeadOnByOrder() {
    // The last state has none below it, so it may stay without a "then". A state that has only
    // "on" lines gets one as well.
    for (size_t i = 0; i + 1 < m_states.size(); ++i) {
      boost::json::object& state = m_states[i].as_object();
      if (!state.contains("then")) {
        state["then"] = m_states[i + 1].as_object().at("name");
      }
    }
  }

  void Expect(const std::string& state, const Location& where) { m_targets.emplace_back(state, where); }

  void CheckTransitions() const {
    // Only targets written in the source are listed; those that LeadOnByOrder fills in are names
    // of states already.
    for (const auto& [state, where] : m_targets) {
      if (!m_names.Contains(state)) {
        throw SourceError(where, fmt::format("there is no state \"{}\"", state));
      }
    }
  }

  /// A choice that branches by events needs an end, later on, that listens to each of them: else the story hangs.
  void CheckRoutes() const {
    for (const RouteChoice& choice : m_routes) {
      if (!choice.sendsEvents) {
        continue;
      }
      // The search starts at the choice's own state, so the end may stand in the same one.
      const boost::json::object* end = FindRouteEnd(choice.state);
      if (!end) {
        throw SourceError(choice.where, fmt::format("the choice branches, but no {} follows it", kRouteEnd));
      }
      // Events count from 1: a choice of three routes needs "on Route1", "on Route2" and "on
      // Route3".
      for (size_t i = 1; i <= choice.count; ++i) {
        const std::string event = fmt::format("{}{}", kRouteEvent, i);
        if (!end->at("on").as_object().contains(event)) {
          throw SourceError(choice.where, fmt::format("the state \"{}\" has no \"on {}\" for this choice",
                                                      std::string_view(end->at("name").as_string()), event));
        }
      }
    }
  }

  const boost::json::object* FindRouteEnd(size_t from) const {
    // Goes by the order in the file, not by the transitions, and stops at the first end. The
    // pointer returned holds as long as m_states does not grow.
    for (size_t i = from; i < m_states.size(); ++i) {
      for (const Json& step : m_states[i].as_object().at("steps").as_array()) {
        if (step.at("do").as_string() == kRouteEnd) {
          return &m_states[i].as_object();
        }
      }
    }
    return nullptr;
  }

  const Source& m_source;
  Output* m_output;
  boost::json::array m_states;
  OrderedMap<std::string, Location> m_names;
  std::vector<std::pair<std::string, Location>> m_targets;
  std::vector<RouteChoice> m_routes;
  bool m_hasFinish = false;
};

}  // namespace

void CompileStory(const Source& source, Output& output) {
  const std::string story = StoryBuilder(source, &output).Build();
  // A file whose stem is "intro" becomes the asset "Story_intro".
  output.AddAsset(NameKind::Data, std::string(kStoryPrefix) + source.Stem(), story, source.At(1));
}

std::string CompileStoryText(std::string_view text, const std::string& file) {
  // The Source keeps a pointer to this map, so it has to stay alive through Build.
  const SourceFiles files{{file, std::string(text)}};
  // Takes the names that the story uses and is then dropped, so whether they exist is not checked
  // here.
  Output output;
  return StoryBuilder(Source(files, file), &output).Build();
}

}  // namespace lh::bake
