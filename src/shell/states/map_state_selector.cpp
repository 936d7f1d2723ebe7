/*
 * Builds the home state that the menu switch selects, and recognises either kind by the base class
 * they share.
 */
#include "shell/states/map_state_selector.h"

#include "home/map_state.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/states/menu_state.h"

namespace lh {

std::shared_ptr<State> MapStateSelector::GetMapState() {
  if (IsMenuMode()) {
    return std::make_shared<MenuState>();
  }
  const LocalUser& user = LocalUser::Current();
  // The map gets the chapter and room that the user record holds at this moment.
  return std::make_shared<MapState>(user.CurrentChapter, user.CurrentRoomOrder);
}

bool MapStateSelector::IsMenuMode() {
  return ModuleSwitch::Instance().Get("MenuMode_Android").IsActive();
}

bool MapStateSelector::IsMapState(Ref<State> state) {
  return static_cast<bool>(state.As<HomeState>());
}

}  // namespace lh
