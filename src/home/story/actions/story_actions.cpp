/*
 * Turns a step's name into the object that plays it. MakeStoryAction looks the name up in a fixed
 * table and calls the maker beside it, which builds the step's class from the baked values. Steps
 * reach the story player and the current state through the two accessors of StoryAction.
 */
#include "home/story/actions/story_actions.h"

#include <functional>
#include <string_view>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "home/story/actions/camera_actions.h"
#include "home/story/actions/dialog_actions.h"
#include "home/story/actions/flow_actions.h"
#include "home/story/actions/sound_actions.h"
#include "home/story/actions/window_actions.h"
#include "home/story/story_asset.h"
#include "home/story/story_manager.h"

namespace lh {
namespace {

using Maker = std::unique_ptr<StateAction> (*)(const StoryStepValues&);

// One instance per step class, so that constructors of different types share the one signature of
// Maker and fit in a constexpr table.
template <class T>
std::unique_ptr<StateAction> Make(const StoryStepValues& values) {
  return std::make_unique<T>(values);
}

struct Entry {
  // Must match the name in story_actions::kAll to the letter. The class may be called something
  // else: FsmChooseRouteStart is made as FsmChooseRouteStartAction.
  std::string_view name;
  Maker make;
};

// Each name of the closed list, and its class.
constexpr Entry kMakers[] = {
    {"FsmStoryStart", &Make<FsmStoryStart>},
    {"FsmStoryFinish", &Make<FsmStoryFinish>},
    {"FsmDialog", &Make<FsmDialog>},
    {"FsmDialogList", &Make<FsmDialogList>},
    {"FsmDialogClose", &Make<FsmDialogClose>},
    {"FsmShowBG", &Make<FsmShowBG>},
    {"FsmHideBG", &Make<FsmHideBG>},
    {"FsmShowPhoto", &Make<FsmShowPhoto>},
    {"FsmHidePhoto", &Make<FsmHidePhoto>},
    {"FsmWaitingStart", &Make<FsmWaitingStart>},
    {"FsmWaitingTime", &Make<FsmWaitingTime>},
    {"FsmWaitingEnd", &Make<FsmWaitingEnd>},
    {"FsmFocusFurnitureStart", &Make<FsmFocusFurnitureStart>},
    {"FsmFocusFurnitureEnd", &Make<FsmFocusFurnitureEnd>},
    {"FsmChooseRouteStart", &Make<FsmChooseRouteStartAction>},
    {"FsmChooseRouteEnd", &Make<FsmChooseRouteEnd>},
    {"FsmChangeName", &Make<FsmChangeName>},
    {"FsmGotoGame", &Make<FsmGotoGame>},
    {"FsmPlayMusic", &Make<FsmPlayMusic>},
    {"FsmPlaySound", &Make<FsmPlaySound>},
    {"FsmStopMusic", &Make<FsmStopMusic>},
    {"RandomVector2", &Make<RandomVector2>},
    {"TransformLocalPosition", &Make<TransformLocalPosition>},
    {"FsmCameraEffect", &Make<FsmCameraEffect>},
};

// Compares the lengths alone. A misspelt name with the right count still compiles, and shows up as
// the exception in MakeStoryAction.
static_assert(std::size(kMakers) == std::size(story_actions::kAll), "every step of the list needs a class");

}  // namespace

StoryManager& StoryAction::Story() {
  return *StoryManager::Instance;
}

// Looked up on each call, so a step that lasts through a change of state gets the one that is
// current then.
State& StoryAction::CurrentState() {
  return *App::Instance->CurentState();
}

std::unique_ptr<StateAction> MakeStoryAction(const StoryActionInfo& action, const StoryStepValues& values) {
  for (const Entry& entry : kMakers) {
    if (entry.name == action.name) {
      return entry.make(values);
    }
  }
  // Reached when a name of the list has no equal in the table; a story's own unknown names are
  // refused earlier, by CheckStep.
  throw std::logic_error("A story step without a class: " + std::string(action.name));
}

}  // namespace lh
