#pragma once

#include "shell/flags/module_switch.h"

namespace lh {

/// What the gates of the live events share: the feature's switch, and the player's highest playable level against the
/// level that opens the event. Some events open at a level of their own for the players of the activity B group;
/// those pass both levels. The event adds its own date or state rule after this.
class EventGate {
 public:
  static bool IsOpen(const ModuleSwitch::SwitchItem& feature, int openLevel);
  static bool IsOpen(const ModuleSwitch::SwitchItem& feature, int openLevel, int openLevelUserB);

  /// `openLevelUserB` for a player of the activity B group, else `openLevel`.
  static int OpenLevel(int openLevel, int openLevelUserB);
};

}  // namespace lh
