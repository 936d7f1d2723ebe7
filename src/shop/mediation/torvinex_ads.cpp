/*
 * Collects platforms, keys and units, starts the phone package's plug-in with them as one JSON
 * record, and turns the plug-in's text messages into loads, events and log lines. SetAppId and
 * SetAdvertisementId have to come before Init, which stops if either left nothing. Messages enter
 * through Receive, which picks the handler by entry name; calls to the plug-in's methods leave
 * through CallPlugin. A platform's ready message is what sets off the loading of its units.
 */
#include "shop/mediation/torvinex_ads.h"

#include <stdexcept>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"

namespace lh {
namespace {

/// The plug-in's class in the phone package; the package's name comes with the build.
constexpr const char* kPluginClass = "lumenhall.mediation.ADManager";
constexpr const char* kPriorityKey = "Torvinex_AdsPriority";
constexpr const char* kConsentKey = "AdsGdpr";
constexpr char kFieldSeparator = '|';
// The platform, then the code.
constexpr size_t kInitFields = 2;
// In order: platform, type, code, unit id, network.
constexpr size_t kAdFields = 5;

/// A member name in exact case, or a number, as the plug-in writes platforms.
template <class E>
std::optional<E> ParseMemberOrNumber(std::string_view text) {
  if (const std::optional<E> member = ParseEnum<E>(text)) {
    return member;
  }
  if (const std::optional<int32_t> number = TryParse<int32_t>(text)) {
    // The number is cast without asking whether the enum has such a member. An unknown platform
    // shows up at the later lookups, which find no keys or units for it.
    return static_cast<E>(*number);
  }
  return std::nullopt;
}

TorvinexADS::AdPlatform ParsePlatform(std::string_view text) {
  if (const auto platform = ParseMemberOrNumber<TorvinexADS::AdPlatform>(text)) {
    return *platform;
  }
  // In an ad message this exception ends in AdCallback, which logs it with the message.
  throw std::invalid_argument("\"" + std::string(text) + "\" names no ad platform");
}

}  // namespace

void TorvinexADS::SetAppId(AdPlatform platform, std::string_view appId, std::string_view appKey) {
  // The list keeps the order of registration and holds a platform once, however often it is
  // registered.
  if (std::ranges::find(m_sdklist, platform) == m_sdklist.end()) {
    m_sdklist.push_back(platform);
  }
  m_sdkParameters.TryAdd(platform, {.platform = platform, .appid = std::string(appId), .appkey = std::string(appKey)});
}

void TorvinexADS::SetAdvertisementId(AdPlatform platform, AdType type, std::string_view id) {
  // A blank id is turned away before the lookup below can create an entry. An empty entry would
  // make the platform look as if it had units.
  if (IsBlank(id)) {
    return;
  }
  m_adParameters[platform][type].TryAdd(std::string(id), {.id = std::string(id), .type = type});
}

void TorvinexADS::Init() {
  if (!MediationPlugin::Get().OnAndroid()) {
    return;
  }
  // The plug-in is attached once; a second Init changes nothing.
  if (m_plugin) {
    Log::Error("torvinex ads has inited!");
    return;
  }
  // The priority is read before the check, because it may replace the very list that the check
  // looks at.
  ReadPriority();
  if (!CanStart()) {
    return;
  }
  Log::Info(Format("sdk count {0}", m_sdklist.size()));
  StartPlugin(InitRecord());
}

/// A stored priority replaces the order of registration, unless one of its names is no platform.
void TorvinexADS::ReadPriority() {
  m_loaclPriority = DB::GetString(kPriorityKey);
  if (m_loaclPriority.empty()) {
    return;
  }
  // The new order is built aside, so a bad name leaves the old list whole. From "admob-applovin"
  // comes admob, then applovin. A registered platform that the text does not name drops out and is
  // not started.
  std::vector<AdPlatform> ordered;
  for (const std::string& name : Split(m_loaclPriority, '-', EmptyPieces::Drop)) {
    const std::optional<AdPlatform> platform = ParseMemberOrNumber<AdPlatform>(name);
    if (!platform) {
      Log::Error("torvinex ads server Priority error!");
      return;
    }
    ordered.push_back(*platform);
  }
  m_sdklist = std::move(ordered);
}

bool TorvinexADS::CanStart() const {
  if (m_sdklist.empty()) {
    Log::Warning("torvinex ads is not open!");
    return false;
  }
  if (m_sdkParameters.empty()) {
    Log::Error("torvinex ads need set appid please call TorvinexADS.Instance.SetAppId");
    return false;
  }
  if (m_adParameters.empty()) {
    Log::Error("torvinex ads need set advertisement id please call TorvinexADS.Instance.SetAdvertisementId");
    return false;
  }
  return true;
}

/// One object for each platform of the priority list that has keys and units, with its units by type.
std::string TorvinexADS::InitRecord() const {
  JsonArray record;
  for (const AdPlatform platform : m_sdklist) {
    const SdkParameter* sdk = m_sdkParameters.Find(platform);
    const UnitsByType* units = m_adParameters.Find(platform);
    if (!sdk || !units) {
      continue;
    }
    // The units join the fixed members under their type's name in lower case: an Insert unit "u1"
    // gives "insert": ["u1"].
    JsonObject entry;
    entry["appid"] = sdk->appid;
    entry["appkey"] = sdk->appkey;
    entry["sdk"] = ToLower(EnumName(platform));
    entry["debug"] = CloudFlag::Instance().GetStringFlag("AdsDebug");
    entry["deviceId"] = GlobalVars::GetDeviceId();
    for (const auto& [type, ids] : *units) {
      JsonArray list;
      for (const auto& [id, unit] : ids) {
        list.emplace_back(id);
      }
      entry[ToLower(EnumName(type))] = std::move(list);
    }
    record.emplace_back(std::move(entry));
    // This is sent while the record is built, before the plug-in is started.
    GA::LogEvent("TorvinexNewAds:" + EnumName(platform) + ":InitStart");
  }
  return WriteJson(record);
}

void TorvinexADS::StartPlugin(const std::string& record) {
  // Without an activity m_plugin stays unset, so a later Init can try again.
  const std::optional<PluginActivity> activity = MediationPlugin::Get().CurrentActivity();
  if (!activity) {
    Log::Error("TorvinexAds Init Error! currentActivity = null");
    return;
  }
  try {
    // The receiver is attached before the plug-in's Init, so that its answers have somewhere to
    // go.
    MediationPlugin::Get().Attach(kPluginClass, MediationPlugin::Receiver(this, &TorvinexADS::Receive));
    // This has to be set before the calls below, since CallPlugin drops a call while it is unset.
    m_plugin = kPluginClass;
    CallPlugin("SetRunOnUiThread", {false});
    if (App::DevelopMode()) {
      CallPlugin("SetDebug", {true});
    }
    CallPlugin("Init", {*activity, record});
  } catch (const std::exception& error) {
    Log::Error(std::string("TorvinexAds Init Error!") + error.what());
  }
}

void TorvinexADS::CallPlugin(const std::string& method, const std::vector<PluginArgument>& arguments) const {
  // Calls made before the start, or off Android, where Init does nothing, are dropped silently.
  if (m_plugin) {
    MediationPlugin::Get().Call(method, arguments);
  }
}

/// The plug-in names the entry point that each message is for.
void TorvinexADS::Receive(const std::string& entry, const std::string& message) {
  if (entry == "InitCallback") {
    InitCallback(message);
  } else if (entry == "AdCallback") {
    AdCallback(message);
  } else if (entry == "AdRevenueCallback") {
    AdRevenueCallback(message);
  } else {
    Log::Error("The mediation plug-in sent a message to " + entry + ", which TorvinexADS does not have: " + message);
  }
}

void TorvinexADS::SendAcceptGdpr() {
  CallPlugin("AcceptGdpr");
}

void TorvinexADS::SetRunOnUiThread(bool on) {
  CallPlugin("SetRunOnUiThread", {on});
}

void TorvinexADS::SetDebug(bool on) {
  CallPlugin("SetDebug", {on});
}

void TorvinexADS::onPause() {
  CallPlugin("onPause");
}

void TorvinexADS::onResume() {
  CallPlugin("onResume");
}

void TorvinexADS::onDestory() {
  // The name goes to the plug-in as written, so a change of spelling here would ask for a
  // different method.
  CallPlugin("onDestory");
}

bool TorvinexADS::HasInited(AdPlatform platform) const {
  const SdkParameter* sdk = m_sdkParameters.Find(platform);
  // False for an unregistered platform as well as for one that has not reported yet or has failed.
  return sdk && sdk->hasinit;
}

const TorvinexADS::SdkParameter* TorvinexADS::GetSDK(AdPlatform platform) const {
  // The keys are given only for a platform that also has units; otherwise the result is null.
  return m_adParameters.Contains(platform) ? m_sdkParameters.Find(platform) : nullptr;
}

void TorvinexADS::InitCallback(const std::string& message) {
  GameDebug::Log(logTag, message);
  const std::vector<std::string> fields = Split(message, kFieldSeparator);
  if (fields.size() < kInitFields) {
    Log::Error("TorvinexAds init message without a code: " + message);
    return;
  }
  const std::string& code = fields[1];
  // Unknown codes leave here quietly, before the platform is looked at, and change no state.
  if (code != kInitReady && code != kInitFailed && code != kInitConsent) {
    return;
  }
  const std::optional<AdPlatform> platform = ParseMemberOrNumber<AdPlatform>(fields[0]);
  SdkParameter* sdk = platform ? m_sdkParameters.Find(*platform) : nullptr;
  if (!sdk) {
    Log::Error("TorvinexAds init message for an unregistered platform: " + message);
    return;
  }
  // Set before the events are raised, so that a listener asking HasInited gets the new answer. A
  // platform that asks for consent counts as started too.
  sdk->hasinit = code != kInitFailed;
  if (code == kInitReady) {
    OnPlatformReady(*platform);
  } else if (code == kInitFailed) {
    Log::Info(EnumName(*platform) + " init failed!");
    OnInitError.Raise(*platform);
  } else {
    OnPlatformConsent(*platform);
  }
}

/// Every unit of the platform asks for its ad, by type in a fixed order and then in the order of registration.
void TorvinexADS::OnPlatformReady(AdPlatform platform) {
  GA::LogEvent("TorvinexNewAds:" + EnumName(platform) + ":InitSuccess");
  Log::Info(EnumName(platform) + " init success try load ads!");
  for (const AdType type : EnumValues<AdType>()) {
    if (const Units* units = FindUnits(platform, type)) {
      for (const std::string& id : units->Keys()) {
        LoadAd(platform, type, id);
      }
    }
  }
  // Listeners hear of the success after the loads have been requested.
  OnInitSuccess.Raise(platform);
}

/// A consent that the player gave before goes to the plug-in at once; else the player is asked.
void TorvinexADS::OnPlatformConsent(AdPlatform platform) {
  Log::Info("TorvinexAds " + EnumName(platform) + " init gdpr!");
  if (DB::HasKey(kConsentKey)) {
    SendAcceptGdpr();
  } else {
    OnInitGdpr.Raise(platform);
  }
}

void TorvinexADS::AdCallback(const std::string& message) {
  GameDebug::Log(logTag, message);
  Log::Info(message);
  // A message that cannot be read is logged with its text and goes no further, so later messages
  // are still handled.
  try {
    DispatchAd(message);
  } catch (const std::exception& error) {
    Log::Error(message + "   " + error.what());
  }
}

void TorvinexADS::DispatchAd(const std::string& message) {
  const std::vector<std::string> fields = Split(message, kFieldSeparator);
  // Fields beyond the fifth are ignored.
  if (fields.size() < kAdFields) {
    throw std::invalid_argument(Format("an ad message has {0} fields, not {1}", fields.size(), kAdFields));
  }
  const AdPlatform platform = ParsePlatform(fields[0]);
  // The type comes as a number only, unlike the platform. A number for which no unit is registered
  // ends at the unit check below.
  const auto type = static_cast<AdType>(Parse<int32_t>(fields[1]));
  const std::string& code = fields[2];
  const std::string& id = fields[3];
  const std::string& network = fields[4];
  const std::string sdk = "sdk " + EnumName(platform) + " 的" + EnumName(type);
  // An empty id or network is only noted at this point. The empty id then fails the unit check,
  // because blank ids are never registered.
  if (id.empty()) {
    Log::Info(sdk + " 消息没有传递回调id!");
  }
  if (network.empty()) {
    Log::Info(sdk + " 消息没有传递network!");
  }
  // A platform without units ends in an exception that AdCallback logs; an unknown unit of a known
  // platform is logged here and dropped.
  if (!m_adParameters.Contains(platform)) {
    throw std::invalid_argument(EnumName(platform) + " has no ad units");
  }
  if (!FindUnit(platform, type, id)) {
    GameDebug::LogError(
        "ADS", "the ads parameter is error! sdk:" + EnumName(platform) + " adtype:" + EnumName(type) + " unitid:" + id);
    return;
  }
  // The reward and the close are separate messages with their own handlers. A code outside these
  // six does nothing.
  if (code == kAdLoaded) {
    OnAdLoaded(platform, type, id, network);
  } else if (code == kAdClicked) {
    OnAdClick(platform, type, id, network);
  } else if (code == kAdPlayed) {
    OnAdPlayed(platform, type, id, network);
  } else if (code == kAdClosed) {
    OnAdCancel(platform, type, id, network);
  } else if (code == kAdLoadFailed) {
    OnAdError(platform, type, id);
  } else if (code == kAdRewarded) {
    OnAdReward(platform, type, id, network);
  }
}

void TorvinexADS::AdRevenueCallback(const std::string& message) {
  // The game's configured platform decides how the message is read, not the message itself; for
  // platforms other than these two it is ignored.
  if (GlobalVars::AdsPlatform.platform == AdPlatform::applovin) {
    ApplovinRevenueCallback(message);
  } else if (GlobalVars::AdsPlatform.platform == AdPlatform::admob) {
    AdmobRevenueCallback(message);
  }
}

}  // namespace lh
