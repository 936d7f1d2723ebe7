/*
 * Checks a baked story and turns it into the states of a machine. ReadStory parses the text,
 * CheckStory goes through the names, steps and transitions, and MakeState then builds without
 * checking again. Each step's constructor reads its values through StoryStepValues, which fills
 * the gaps with the defaults of the action list. The checks must therefore stay at least as strict
 * as what MakeState takes for granted.
 */
#include "home/story/story_asset.h"

#include <fmt/format.h>

#include "home/story/actions/story_actions.h"
#include "home/story/story_values.h"
#include "platform/core/ordered_set.h"
#include "platform/flow/state_machine.h"

namespace lh {
namespace {

constexpr std::string_view kStepName = "do";

/// Why a step cannot be played, or nothing.
std::optional<std::string> CheckStep(const Json& step) {
  // A step that is no object leaves values null, and name with it, so the test below covers both
  // cases before values is dereferenced.
  const JsonObject* values = step.if_object();
  const Json* name = values ? values->if_contains(kStepName) : nullptr;
  if (!name || !name->is_string()) {
    return "a step without a name";
  }
  const StoryActionInfo* action = FindStoryAction(std::string_view(name->as_string()));
  if (!action) {
    return fmt::format("the unknown step \"{}\"", std::string_view(name->as_string()));
  }
  // Refuses keys that the step does not know as well as values of the wrong kind. The key "do" is
  // let through, since it names the step and is not among its values.
  for (const auto& [key, value] : *values) {
    const StoryValueInfo* info = FindStoryValue(*action, key);
    if (key != kStepName && (!info || !FitsStoryValue(info->kind, value))) {
      return fmt::format("a bad value \"{}\" of {}", std::string_view(key), action->name);
    }
  }
  // Looks for the values that have no fallback. FsmPlaySound may leave out delay, whose fallback
  // is "0", but without music the answer is "FsmPlaySound without music".
  for (const StoryValueInfo& info : action->values) {
    if (!info.name.empty() && !info.fallback && !values->contains(info.name)) {
      return fmt::format("{} without {}", action->name, info.name);
    }
  }
  return std::nullopt;
}

// Needs the names of the whole story, not just those before this state, since a transition may
// lead forward or back.
std::optional<std::string> CheckState(const Json& state, const OrderedSet<std::string>& names) {
  const JsonObject* record = state.if_object();
  const Json* steps = record ? record->if_contains("steps") : nullptr;
  if (!steps || !steps->is_array()) {
    return "a state without steps";
  }
  for (const Json& step : steps->as_array()) {
    if (std::optional<std::string> fault = CheckStep(step)) {
      return fault;
    }
  }
  // Gathers the target of "then" and those of "on", so that one loop checks them alike.
  std::vector<std::string> targets;
  if (const Json* then = record->if_contains("then")) {
    targets.push_back(then->is_string() ? std::string(then->as_string()) : "");
  }
  if (const Json* events = record->if_contains("on")) {
    if (!events->is_object()) {
      return "bad transitions";
    }
    for (const auto& [event, target] : events->as_object()) {
      targets.push_back(target.is_string() ? std::string(target.as_string()) : "");
    }
  }
  for (const std::string& target : targets) {
    if (!names.Contains(target)) {
      return fmt::format("a transition to the unknown state \"{}\"", target);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckStory(const Json& story, OrderedSet<std::string>& names) {
  const Json* states = FindMember(story, "states");
  if (!states || !states->is_array() || states->as_array().empty()) {
    return "no states";
  }
  // A pass of its own: the set of names has to be complete before CheckState looks up the first
  // transition.
  for (const Json& state : states->as_array()) {
    const Json* name = FindMember(state, "name");
    // Add answers false for a name already in the set, which refuses a second state of the same
    // name.
    if (!name || !name->is_string() || !names.Add(std::string(name->as_string()))) {
      return "a state without a name of its own";
    }
  }
  for (const Json& state : states->as_array()) {
    if (std::optional<std::string> fault = CheckState(state, names)) {
      return fault;
    }
  }
  return std::nullopt;
}

// Uses at, as_array and an unchecked pointer, so the record must have passed CheckState first.
StateMachine::State MakeState(const JsonObject& record) {
  StateMachine::State state{.name = std::string(record.at("name").as_string())};
  for (const Json& step : record.at("steps").as_array()) {
    const JsonObject& values = step.as_object();
    const StoryActionInfo& action = *FindStoryAction(std::string_view(values.at(kStepName).as_string()));
    // StoryStepValues points into the parsed story, which is gone once ReadStory returns. A step
    // has to copy what it needs in its constructor and must not keep the object.
    state.actions.push_back(MakeStoryAction(action, StoryStepValues(action, values)));
  }
  if (const Json* then = record.if_contains("then")) {
    state.finished = std::string(then->as_string());
  }
  if (const Json* events = record.if_contains("on")) {
    for (const auto& [event, target] : events->as_object()) {
      state.events[std::string(event)] = std::string(target.as_string());
    }
  }
  return state;
}

}  // namespace

// A given value wins over the list's fallback; with neither, the result is a null Json, which the
// typed readers turn into an empty or zero value.
Json StoryStepValues::Value(std::string_view name) const {
  if (const Json* given = m_given->if_contains(name)) {
    return *given;
  }
  const StoryValueInfo* info = FindStoryValue(*m_action, name);
  // The fallback is written as in a source and parsed by its kind: for delay the text "0" is read
  // as a Number.
  return info && info->fallback ? ParseStoryValue(info->kind, info->fallback).value_or(Json()) : Json();
}

// Enum reads through this too, so enum values are baked as the names of their members.
std::string StoryStepValues::Text(std::string_view name) const {
  const Json value = Value(name);
  return value.is_string() ? std::string(value.as_string()) : "";
}

int32_t StoryStepValues::Integer(std::string_view name) const {
  const Json value = Value(name);
  return value.is_int64() ? static_cast<int32_t>(value.as_int64()) : 0;
}

// Takes whole numbers as well, so a duration baked as 2 reads as 2.0.
float StoryStepValues::Number(std::string_view name) const {
  const Json value = Value(name);
  return value.is_number() ? value.to_number<float>() : 0;
}

bool StoryStepValues::Flag(std::string_view name) const {
  const Json value = Value(name);
  return value.is_bool() && value.as_bool();
}

std::vector<FsmChooseRouteStart::Route> StoryStepValues::Routes(std::string_view name) const {
  const Json value = Value(name);
  return value.is_array() ? FromJson<std::vector<FsmChooseRouteStart::Route>>(value)
                          : std::vector<FsmChooseRouteStart::Route>();
}

std::optional<std::string> ReadStory(std::string_view baked, StateMachine& machine) {
  const std::optional<Json> story = TryParseJson(baked);
  if (!story) {
    return "it is not a baked story";
  }
  OrderedSet<std::string> names;
  if (std::optional<std::string> fault = CheckStory(*story, names)) {
    return fault;
  }
  // Begins after the whole story has passed, so a refusal leaves no states behind in the machine.
  for (const Json& state : story->at("states").as_array()) {
    machine.AddState(MakeState(state.as_object()));
  }
  return std::nullopt;
}

}  // namespace lh
