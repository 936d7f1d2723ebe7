#include "drive/event_switches.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "drive/arguments.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/services/remote_config.h"
#include "shell/flags/module_switch.h"

namespace lh::drive {
namespace {

/// Switches that are no live event. Any other, and any added later, counts as one, so that a new event switched on by
/// default reaches no script that asked for the others off.
constexpr std::array<std::string_view, 21> kMachinery = {
    "Story",
    "Ftue",
    "Ads",
    "RecommendedBooster",
    "RateUs",
    "GoldRate",
    "FBLogin",
    "RemindRoom",
    "DynamicStage",
    "DynamicWeight",
    "ScreenShot",
    "IDFATips",
    "ReduceStep",
    "AddStepGift",
    "ProtectRookies",
    "ChangeGameBg",
    "ShopBSystem",
    "MenuMode_Android",
    "MenuMode_IOS",
    "Adjust",
    "ThinkingAnalytics",
};

constexpr std::string_view kFlagPrefix = "CloudSwitch";

JsonObject HeldFlags() {
  const std::optional<Json> flags = TryParseJson(ReadFile(RemoteFlagsFile::Path()).value_or(""));
  return flags && flags->is_object() ? flags->as_object() : JsonObject();
}

}  // namespace

std::vector<std::string> EventSwitches() {
  // The settings name each switch's flag after the switch itself.
  std::vector<std::string> events;
  const Json switches = ToJson(ModuleSwitch());
  for (const auto& member : switches.as_object()) {
    const std::string_view name(member.key().data(), member.key().size());
    if (std::ranges::find(kMachinery, name) == kMachinery.end()) {
      events.emplace_back(name);
    }
  }
  return events;
}

void SwitchOffEventsBut(const std::vector<std::string>& kept) {
  const std::vector<std::string> events = EventSwitches();
  for (const std::string& name : kept) {
    if (std::ranges::find(events, name) == events.end()) {
      throw CommandError("\"" + name + "\" is no event's switch; they are " + Join(events, ", "));
    }
  }
  const JsonObject held = HeldFlags();
  for (const std::string& name : events) {
    const std::string flag = std::string(kFlagPrefix) + name;
    if (std::ranges::find(kept, name) == kept.end() && !held.contains(flag)) {
      RemoteFlagsFile::Set(flag, 0);
    }
  }
}

}  // namespace lh::drive
