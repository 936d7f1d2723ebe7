#pragma once

#include <string>
#include <vector>

namespace lh::drive {

/// The names of the module switches that turn a live event on or off, such as "StageRace", as the settings name them:
/// the switches of the table of live events, so that a new event switched on by default reaches no script that asked
/// for the others off.
std::vector<std::string> EventSwitches();

/// Flags every event switch off but those named, each unless this device's remote flags hold it already: a switch
/// that a script has flagged keeps its flag. Throws `CommandError` for a name that is no event's switch.
void SwitchOffEventsBut(const std::vector<std::string>& kept);

}  // namespace lh::drive
