/*
 * Takes the switches from the table of live events and writes a 0 into the remote flags for those
 * that are neither kept nor flagged already.
 */
#include "drive/event_switches.h"

#include <algorithm>
#include <string_view>

#include "drive/arguments.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/services/remote_config.h"
#include "shell/features/live_event.h"

namespace lh::drive {
namespace {

// Joined with a switch's name to make its flag: "StageRace" becomes "CloudSwitchStageRace".
constexpr std::string_view kFlagPrefix = "CloudSwitch";

// A file that does not parse, or holds something other than an object, counts as holding no flags.
JsonObject HeldFlags() {
  const std::optional<Json> flags = TryParseJson(ReadFile(RemoteFlagsFile::Path()).value_or(""));
  return flags && flags->is_object() ? flags->as_object() : JsonObject();
}

}  // namespace

std::vector<std::string> EventSwitches() {
  // The settings name each switch's flag after the switch itself.
  std::vector<std::string> events;
  for (const LiveEvent& event : LiveEvents()) {
    // An event without a switch has no flag to set.
    if (!event.switchKey.empty()) {
      events.emplace_back(event.switchKey);
    }
  }
  return events;
}

void SwitchOffEventsBut(const std::vector<std::string>& kept) {
  const std::vector<std::string> events = EventSwitches();
  // Every name is checked before the first flag is written, so a misspelt one changes nothing.
  for (const std::string& name : kept) {
    if (std::ranges::find(events, name) == events.end()) {
      throw CommandError("\"" + name + "\" is no event's switch; they are " + Join(events, ", "));
    }
  }
  const JsonObject held = HeldFlags();
  for (const std::string& name : events) {
    const std::string flag = std::string(kFlagPrefix) + name;
    // Presence alone counts: a flag held as 1 stays 1, although its event is not among those kept.
    if (std::ranges::find(kept, name) == kept.end() && !held.contains(flag)) {
      RemoteFlagsFile::Set(flag, 0);
    }
  }
}

}  // namespace lh::drive
