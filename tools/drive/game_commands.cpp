#include "drive/commands.h"
#include "drive/windows.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/start_game.h"

namespace lh::drive {
namespace {

Ref<State> CurrentState() {
  return App::Instance ? App::Instance->CurentState() : nullptr;
}

bool IsCurrentState(const std::string& name) {
  return CurrentState() && App::Flow() == App::AppFlow::StateNormal && CurrentState()->ClassName() == name;
}

bool IsShownWindow(const std::string& name) {
  const Ref<UIWindow> window = UIWindowManager::Instance ? UIWindowManager::Instance->Get(name) : nullptr;
  return window && window->State == UIWindowState::Show;
}

Reply Boot(Run& run, Arguments&) {
  if (run.HasBooted()) {
    throw CommandError("the game runs already; \"restart\" starts it again");
  }
  run.MarkBooted();
  StartGame();
  run.Until([] { return IsShownWindow("UILogin") || IsShownWindow("UILoginB"); }, "the title");
  return {};
}

Reply Await(Run& run, Arguments& arguments) {
  const std::string name = arguments.Word("NAME");
  run.Until([&name] { return IsShownWindow(name) || IsCurrentState(name); }, name);
  return {};
}

Reply Pop(Run& run, Arguments& arguments) {
  const std::string name = arguments.Word("WINDOW");
  if (!CurrentState()) {
    throw CommandError("no state is current yet");
  }
  PopWindow(CurrentState()->UI, name);
  run.Until([&name] { return IsShownWindow(name); }, name);
  return {};
}

Json StateName(Arguments&) {
  return CurrentState() ? ToJson(CurrentState()->ClassName()) : Json();
}

Json ActiveWindows(Arguments&) {
  std::vector<std::string> names;
  if (UIWindowManager::Instance) {
    for (const Ref<UIWindow>& window : UIWindowManager::Instance->GetUIWindows()) {
      if (window->Activite()) {
        names.push_back(window->Name);
      }
    }
  }
  return ToJson(names);
}

constexpr Command kCommands[] = {{"boot", Boot}, {"await", Await}, {"pop", Pop}};
constexpr Query kQueries[] = {{"state", StateName}, {"windows", ActiveWindows}};

}  // namespace

std::span<const Command> GameCommands() {
  return kCommands;
}

std::span<const Query> GameQueries() {
  return kQueries;
}

}  // namespace lh::drive
