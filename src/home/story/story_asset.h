#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/story/story_action_list.h"
#include "platform/core/json.h"

namespace lh {

class StateMachine;

/// The values of one step of a baked story; those it leaves out have the list's defaults.
class StoryStepValues {
 public:
  StoryStepValues(const StoryActionInfo& action, const JsonObject& given) : m_action(&action), m_given(&given) {}

  std::string Text(std::string_view name) const;
  int32_t Integer(std::string_view name) const;
  float Number(std::string_view name) const;
  bool Flag(std::string_view name) const;
  std::vector<FsmChooseRouteStart::Route> Routes(std::string_view name) const;

  template <NamedEnum E>
  E Enum(std::string_view name) const {
    return ParseEnum<E>(Text(name)).value_or(E());
  }

 private:
  Json Value(std::string_view name) const;

  const StoryActionInfo* m_action;
  const JsonObject* m_given;
};

/// Reads a baked story into the states of a machine, whose steps are story actions. A story that is not made of the
/// list's steps with fitting values, or whose transitions lead nowhere, is refused whole: the answer then says why,
/// and the machine is left untouched.
std::optional<std::string> ReadStory(std::string_view baked, StateMachine& machine);

}  // namespace lh
