#include <cmath>

#include "drive/commands.h"
#include "platform/audio/audio.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/net/http.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/services/ad_service.h"
#include "platform/services/billing.h"
#include "platform/services/journal.h"
#include "platform/services/mediation_plugin.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lh::drive {
namespace {

/// As the game would store it: a switch as 0 or 1, and records and 64-bit numbers as text.
PrefValue AsStored(const Json& value) {
  if (value.is_bool()) {
    return static_cast<int32_t>(value.as_bool());
  }
  if (value.is_int64() && std::in_range<int32_t>(value.as_int64())) {
    return static_cast<int32_t>(value.as_int64());
  }
  if (value.is_double()) {
    return FromJson<float>(value);
  }
  return value.is_string() ? FromJson<std::string>(value) : WriteJson(value);
}

Reply Set(Run&, Arguments& arguments) {
  const std::string key = arguments.Word("KEY");
  const Json value = arguments.RestAsJson("VALUE");
  if (value.is_null()) {
    Prefs::DeleteKey(key);
  } else {
    Prefs::Set(key, AsStored(value));
  }
  Prefs::Commit();
  return {};
}

Reply Flag(Run&, Arguments& arguments) {
  const std::string key = arguments.Word("KEY");
  RemoteFlagsFile::Set(key, arguments.RestAsJson("VALUE"));
  return {};
}

/// `events only [NAME...]`: every event off but those named, on this device and on every other that the script plays.
Reply OnlyEvents(Run& run, Arguments& arguments) {
  if (arguments.Word("\"only\"") != "only") {
    throw CommandError("it is \"events only NAME...\"");
  }
  if (run.HasBooted()) {
    throw CommandError("the game reads its switches as it boots: \"events only\" comes before \"boot\"");
  }
  std::vector<std::string> kept;
  while (!arguments.AtEnd()) {
    kept.push_back(arguments.Word("NAME"));
  }
  run.KeepOnlyEvents(std::move(kept));
  return {};
}

Reply RunFor(Run& run, Arguments& arguments) {
  run.For(arguments.Seconds());
  return {};
}

Reply MoveClock(Run&, Arguments& arguments) {
  WallClock::Advance(TimeSpan::FromSeconds(arguments.Number("SECONDS")));
  return {};
}

Reply SwitchNetwork(Run&, Arguments& arguments) {
  const std::string setting = arguments.Word("\"on\", \"off\" or \"slow\"");
  if (setting == "slow") {
    Http::SetAnswerDelay(arguments.Seconds());
    return {};
  }
  if (setting != "on" && setting != "off") {
    throw CommandError("the network can be \"on\", \"off\" or \"slow SECONDS\"");
  }
  Http::SetReachability(setting == "on" ? Reachability::LocalNetwork : Reachability::None);
  return {};
}

/// `device id TEXT`; `device NAME` ends the process, and never comes here.
Reply SetDeviceId(Run&, Arguments& arguments) {
  constexpr size_t kLongestId = 64;
  if (arguments.Word("\"id\" or a NAME") != "id") {
    throw CommandError("a device's name is letters, digits, \"-\" and \"_\"");
  }
  const std::string id = arguments.Word("TEXT");
  const auto is_printable = [](unsigned char c) { return c > ' ' && c < 0x7f; };
  if (id.empty() || id.size() > kLongestId || !std::ranges::all_of(id, is_printable)) {
    throw CommandError("a device id is up to 64 printable characters without blanks");
  }
  Device::SetId(id);
  return {};
}

/// `server start`, `server restart`, `server stop`: a `lumenhall-server` beside the driver, on the backend's database.
Reply ControlServer(Run& run, Arguments& arguments) {
  const std::string action = arguments.Word("\"start\", \"restart\" or \"stop\"");
  BackendProcess& backend = run.Backend();
  if (action != "start" && action != "restart" && action != "stop") {
    throw CommandError("the server can \"start\", \"restart\" or \"stop\"");
  }
  if (action != "start" && backend.url.empty()) {
    throw CommandError("no server has been started");
  }
  if (action == "start" && backend.IsRunning()) {
    throw CommandError("the server runs already");
  }
  backend.Stop();
  if (action == "stop") {
    return {};
  }
  backend = BackendProcess::Start(run.BackendDatabase(), LaunchOptions::Current().config, backend.port);
  run.UseServerUrl();
  return {};
}

/// METHOD PATH FAULT [JSON] of a `proxy` command, as the proxy reads a spoil.
JsonObject ReadSpoil(Arguments& arguments) {
  JsonObject spoil;
  spoil["method"] = arguments.Word("METHOD");
  spoil["path"] = arguments.Word("PATH");
  spoil["fault"] = arguments.Word("FAULT");
  if (!arguments.AtEnd()) {
    const Json others = arguments.RestAsJson("JSON");
    if (!others.is_object()) {
      throw CommandError("JSON is an object of the spoil's other members, such as {\"status\": 429}");
    }
    for (const auto& member : others.as_object()) {
      if (!spoil.emplace(member.key(), member.value()).second) {
        throw CommandError("METHOD, PATH and FAULT come before the JSON, not in it");
      }
    }
  }
  return spoil;
}

/// `proxy spoil METHOD PATH FAULT [JSON]`: a `lumenhall-proxy` between the game and the script's server, started at
/// the first, spoils the answers of that route from now on, in place of any earlier spoil; `proxy also ...` spoils
/// that route beside those spoiled; `proxy heal` answers every route truly again.
Reply ControlProxy(Run& run, Arguments& arguments) {
  const std::string action = arguments.Word("\"spoil\", \"also\" or \"heal\"");
  ProxyProcess& proxy = run.Proxy();
  if (action == "heal") {
    if (!proxy.IsRunning()) {
      throw CommandError("no route has been spoiled");
    }
    proxy.Heal();
    return {};
  }
  if (action != "spoil" && action != "also") {
    throw CommandError(
        "the proxy can \"spoil METHOD PATH FAULT [JSON]\", \"also METHOD PATH FAULT [JSON]\" or \"heal\"");
  }
  const JsonObject spoil = ReadSpoil(arguments);
  if (!proxy.IsRunning()) {
    if (!run.Backend().IsRunning()) {
      throw CommandError("the proxy stands before the script's server: \"server start\" comes first");
    }
    proxy = ProxyProcess::Start(run.Backend().url);
    run.UseServerUrl();
  }
  if (action == "spoil") {
    proxy.Spoil(spoil);
  } else {
    proxy.SpoilAlso(spoil);
  }
  return {};
}

Reply Shot(Run&, Arguments& arguments) {
  const std::string file = arguments.RestAsText("FILE");
  if (!Renderer::CaptureScreen().SavePng(file)) {
    throw CommandError("cannot write " + file);
  }
  return {};
}

AdService::ConsentDialogState ConsentState(const std::string& value) {
  if (value == "applies") {
    return AdService::ConsentDialogState::Applies;
  }
  if (value == "unknown") {
    return AdService::ConsentDialogState::Unknown;
  }
  if (value != "none") {
    throw CommandError("the ads' consent can be \"applies\", \"none\" or \"unknown\"");
  }
  return AdService::ConsentDialogState::DoesNotApply;
}

/// The ad service's stand-in: what its card does not ask.
void ScriptAds(const std::string& what, const std::string& value) {
  AdService::Script& script = AdService::StandInScript();
  if (what == "consent") {
    script.consent = ConsentState(value);
  } else if (what == "country") {
    script.country = value;
  } else if (what == "loads") {
    script.failLoads = value == "fail";
  } else if (what == "click") {
    script.clickNext = value == "next";
  } else {
    throw CommandError("the ads' stand-in knows consent, country, loads and click");
  }
}

/// `standin billing lapse PRODUCT`: that subscription is not renewed. The billing stand-in's purchases are answered on
/// its card.
void ScriptBilling(const std::string& what, const std::string& product) {
  if (what != "lapse") {
    throw CommandError("the billing stand-in knows \"lapse PRODUCT\"");
  }
  Billing::Get().Lapse(product);
}

Json StoredValue(Run&, Arguments& arguments) {
  return StoredAsJson(arguments.Word("KEY"));
}

Reply TraceStore(Run& run, Arguments& arguments) {
  const std::string file = arguments.Word("FILE");
  std::vector<std::string> keys;
  while (!arguments.AtEnd()) {
    keys.push_back(arguments.Word("KEY"));
  }
  run.Trace(file, std::move(keys));
  return {};
}

Json ShownText(Run&, Arguments& arguments) {
  const Ref<Node> node = FindTarget(arguments.Word("PATH"));
  const Ref<Text> text = node->GetBelow<Text>();
  if (!text) {
    throw CommandError(node->Path() + " has no text");
  }
  return ToJson(text->GetText());
}

/// Whether the node is in the scene with itself and every parent active; a path that names nothing fails.
Json IsShown(Run&, Arguments& arguments) {
  return ToJson(FindTarget(arguments.Word("PATH"))->IsActive());
}

/// Whole numbers as integers, so that `expect` can name them as a script writes them.
Json Rounded(float value) {
  constexpr double kSteps = 10;
  const double rounded = std::round(value * kSteps) / kSteps;
  return rounded == std::trunc(rounded) ? Json(static_cast<int64_t>(rounded)) : Json(rounded);
}

/// Where the node's box stands on the screen: its centre, its size and how far it has turned, in pixels up from the
/// bottom-left corner and in degrees anticlockwise, to a tenth.
Json NodeRect(Run&, Arguments& arguments) {
  const Ref<Node> node = FindTarget(arguments.Word("PATH"));
  const std::optional<std::array<Vec2, 4>> corners = ScreenCorners(*node);
  if (!corners) {
    throw CommandError(node->Path() + " is not on the interface");
  }
  const auto& [bottom_left, top_left, top_right, bottom_right] = *corners;
  const Vec2 centre = (bottom_left + top_right) / 2.0f;
  const Vec2 along = bottom_right - bottom_left;
  JsonObject rect;
  rect["x"] = Rounded(centre.x);
  rect["y"] = Rounded(centre.y);
  rect["width"] = Rounded(glm::length(along));
  rect["height"] = Rounded(glm::distance(top_left, bottom_left));
  rect["rotation"] = Rounded(glm::degrees(std::atan2(along.y, along.x)));
  return rect;
}

/// The name of the sprite that the node's image or sprite renderer draws; null for a plain colour.
Json NodeSprite(Run&, Arguments& arguments) {
  const Ref<Node> node = FindTarget(arguments.Word("PATH"));
  std::shared_ptr<Sprite> sprite;
  if (const Ref<Image> image = node->Get<Image>()) {
    sprite = image->GetSprite();
  } else if (const Ref<SpriteRenderer> renderer = node->Get<SpriteRenderer>()) {
    sprite = renderer->GetSprite();
  } else {
    throw CommandError(node->Path() + " draws no sprite");
  }
  return sprite ? ToJson(sprite->Name()) : Json();
}

Json ShownTexts(Run&, Arguments& arguments) {
  std::vector<std::string> texts;
  for (const Ref<Node>& node : FindShown(arguments.Word("PATH"))) {
    if (const Ref<Text> text = node->GetBelow<Text>()) {
      texts.push_back(text->GetText());
    }
  }
  return ToJson(texts);
}

Json ReportedEvents(Run&, Arguments&) {
  return ToJson(Journal::Events().EventNames());
}

Json PlayedSounds(Run&, Arguments&) {
  return ToJson(Audio::Played());
}

Json OpenedAddress(Run&, Arguments&) {
  return ToJson(Device::LastOpenedUrl());
}

/// What a stand-in is told that no card of its own would let the player choose.
struct StandInScript {
  std::string_view service;
  void (*script)(const std::string& what, const std::string& value);
};

constexpr StandInScript kStandIns[] = {
    {"ads", ScriptAds},
    {"billing", ScriptBilling},
    {"mediation",
     [](const std::string& what, const std::string& value) { MediationPlugin::Get().Script(what, value); }},
};

Reply ScriptStandIn(Run&, Arguments& arguments) {
  const std::string service = arguments.Word("SERVICE");
  const std::string what = arguments.Word("WHAT");
  const std::string value = arguments.RestAsText("VALUE");
  const auto found = std::ranges::find(kStandIns, service, &StandInScript::service);
  if (found == std::end(kStandIns)) {
    throw CommandError("no stand-in is called " + service);
  }
  try {
    found->script(what, value);
  } catch (const std::invalid_argument& error) {
    throw CommandError(error.what());
  }
  return {};
}

Json BackendRequests(Run& run, Arguments&) {
  return run.NewBackendRequests();
}

constexpr Command kCommands[] = {
    {"set", Set},
    {"flag", Flag},
    {"events", OnlyEvents},
    {"run", RunFor},
    {"clock", MoveClock},
    {"net", SwitchNetwork},
    {"shot", Shot},
    {"trace", TraceStore},
    {"device", SetDeviceId},
    {"server", ControlServer},
    {"proxy", ControlProxy},
    {"standin", ScriptStandIn},
};

constexpr Query kQueries[] = {
    {.name = "store", .answer = StoredValue},
    {.name = "text", .answer = ShownText},
    {.name = "shown", .answer = IsShown},
    {.name = "texts", .answer = ShownTexts},
    {.name = "rect", .answer = NodeRect, .is_record = true},
    {.name = "sprite", .answer = NodeSprite},
    {.name = "events", .answer = ReportedEvents, .is_history = true},
    {.name = "sounds", .answer = PlayedSounds, .is_history = true},
    {.name = "url", .answer = OpenedAddress},
    {.name = "backend", .answer = BackendRequests, .is_history = true},
};

}  // namespace

std::span<const Command> EngineCommands() {
  return kCommands;
}

std::span<const Query> EngineQueries() {
  return kQueries;
}

}  // namespace lh::drive
