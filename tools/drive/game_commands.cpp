#include "drive/commands.h"
#include "drive/windows.h"
#include "events/rewards/common_reward.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/start_game.h"
#include "platform/scene/loop.h"
#include "platform/services/stand_in_card.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh::drive {
namespace {

Ref<State> CurrentState() {
  return App::Instance ? App::Instance->CurentState() : nullptr;
}

bool IsCurrentState(const std::string& name) {
  return CurrentState() && App::Flow() == App::AppFlow::StateNormal && CurrentState()->ClassName() == name;
}

/// A stand-in's card counts as a window of this name, drawn over all others.
constexpr std::string_view kCardName = "StandInCard";

bool IsShownWindow(const std::string& name) {
  if (name == kCardName) {
    return !StandInCard::Showing().empty();
  }
  const Ref<UIWindow> window = UIWindowManager::Instance ? UIWindowManager::Instance->Get(name) : nullptr;
  return window && window->State == UIWindowState::Show;
}

Reply Boot(Run& run, Arguments&) {
  if (run.HasBooted()) {
    throw CommandError("the game runs already; \"restart\" starts it again");
  }
  run.MarkBooted();
  StartGame();
  // A start may end the game before its title, as one that finishes a deletion of the account does.
  run.Until([] { return IsShownWindow("UILogin") || IsShownWindow("UILoginB") || Loop::IsQuitting(); }, "the title");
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

/// Loads a bundle as the home would for an event that is on: the windows of an event that cannot run yet are shown
/// from it.
Reply LoadBundle(Run& run, Arguments& arguments) {
  const std::string name = arguments.Word("BUNDLE");
  if (!CurrentState()) {
    throw CommandError("no state is current yet");
  }
  if (!GameBundleManager::HasLoaded(name)) {
    GameBundleManager::LoadBundle(name, true)->Start();
  }
  run.Until([&name] { return GameBundleManager::HasLoaded(name); }, name);
  return {};
}

/// Credits rewards as a feature would, under the source "Drive", and shows them in the reward window.
Reply Grant(Run& run, Arguments& arguments) {
  const Json value = arguments.RestAsJson("REWARDS");
  if (!CurrentState() || !GameRewardManager::Instance) {
    throw CommandError("the game has not started yet");
  }
  const auto rewards = FromJson<std::vector<CommonReward>>(value.is_array() ? value : Json(JsonArray{value}));
  for (const CommonReward& reward : rewards) {
    reward.Accept("Drive");
  }
  GameRewardManager::Instance->Show(WindowMode::Pop);
  run.Until([] { return IsShownWindow("UINewItem") || !GameRewardManager::Instance->HasReward(); }, "UINewItem");
  return {};
}

Json StateName(Run&, Arguments&) {
  return CurrentState() && !Loop::IsQuitting() ? ToJson(CurrentState()->ClassName()) : Json();
}

Json ActiveWindows(Run&, Arguments&) {
  std::vector<std::string> names;
  if (UIWindowManager::Instance) {
    for (const Ref<UIWindow>& window : UIWindowManager::Instance->GetUIWindows()) {
      if (window->Activite()) {
        names.push_back(window->Name);
      }
    }
  }
  names.insert(names.end(), StandInCard::Showing().size(), std::string(kCardName));
  return ToJson(names);
}

constexpr Command kCommands[] = {
    {"boot", Boot}, {"await", Await}, {"pop", Pop}, {"bundle", LoadBundle}, {"grant", Grant}};
constexpr Query kQueries[] = {{"state", StateName}, {"windows", ActiveWindows}};

}  // namespace

std::span<const Command> GameCommands() {
  return kCommands;
}

std::span<const Query> GameQueries() {
  return kQueries;
}

}  // namespace lh::drive
