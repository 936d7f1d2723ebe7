#pragma once

#include <memory>

#include "home/story/story_action_list.h"
#include "platform/flow/state_machine.h"

namespace lh {

class State;
class StoryManager;
class StoryStepValues;

/// What every story step shares: the story player, and the state whose windows the story shows.
class StoryAction : public StateAction {
 protected:
  static StoryManager& Story();
  static State& CurrentState();
};

/// The step of that name, with its values. Every name of the list has one.
std::unique_ptr<StateAction> MakeStoryAction(const StoryActionInfo& action, const StoryStepValues& values);

}  // namespace lh
