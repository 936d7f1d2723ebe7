/*
 * Lets an event open only when its switch is active and the player's AvailabeStage has reached the
 * opening level, which counts as reached when equal; the two-level form picks the level by group
 * first.
 */
#include "events/common/event_gate.h"

#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"

namespace lh {

bool EventGate::IsOpen(const ModuleSwitch::SwitchItem& feature, int openLevel) {
  return feature.IsActive() && LocalUser::Current().AvailabeStage >= openLevel;
}

bool EventGate::IsOpen(const ModuleSwitch::SwitchItem& feature, int openLevel, int openLevelUserB) {
  return IsOpen(feature, OpenLevel(openLevel, openLevelUserB));
}

int EventGate::OpenLevel(int openLevel, int openLevelUserB) {
  return GlobalVars::IsActivityBUser() ? openLevelUserB : openLevel;
}

}  // namespace lh
