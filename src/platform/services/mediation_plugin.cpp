#include "platform/services/mediation_plugin.h"

#include <map>
#include <stdexcept>

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/loop.h"
#include "platform/services/stand_in_card.h"

namespace lh {
namespace {

// The plug-in's codes, as its messages carry them.
constexpr const char* kReady = "10000";
constexpr const char* kLoaded = "10002";
constexpr const char* kPlayed = "10004";
constexpr const char* kClosed = "10005";
constexpr const char* kLoadFailed = "10006";
constexpr const char* kRewarded = "10007";

// The plug-in's numbers for the two kinds of ad that it loads by unit.
constexpr const char* kInterstitial = "0";
constexpr const char* kVideo = "2";

constexpr const char* kNetwork = "Lanternfly";
constexpr const char* kCountry = "US";
/// What each shown ad earns.
constexpr const char* kRevenueDollars = "0.06";
constexpr const char* kRevenueMicros = "60000";

/// The plug-in sends a platform by the name that the game gives it, though the record spells it in lower case.
std::string PlatformName(const std::string& sdk) {
  return sdk == "max" ? "Max" : sdk;
}

const std::string& TextArgument(const std::vector<PluginArgument>& arguments, size_t index) {
  static const std::string none;
  const std::string* text = index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
  return text ? *text : none;
}

/// One unit's ad, as the plug-in's messages name it.
struct Show {
  std::string platform;
  std::string type;
  std::string unit;
};

class LocalMediationPlugin final : public MediationPlugin {
 public:
  bool OnAndroid() const override { return true; }
  std::optional<PluginActivity> CurrentActivity() const override { return PluginActivity{.name = "GameActivity"}; }

  void Attach(const std::string& className, Receiver receiver) override {
    if (!className.ends_with("ADManager")) {
      throw std::runtime_error("the package has no class " + className);
    }
    m_receiver = std::move(receiver);
  }

  void Call(const std::string& method, const std::vector<PluginArgument>& arguments) override {
    if (!m_receiver) {
      return;
    }
    if (method == "Init") {
      Start(TextArgument(arguments, 1));
    } else if (method == "LoadInterstitial" || method == "LoadVideo") {
      Load(TextArgument(arguments, 0), method == "LoadVideo" ? kVideo : kInterstitial, TextArgument(arguments, 1));
    } else if (method == "ShowInterstitial" || method == "ShowRewardVideo") {
      Present({TextArgument(arguments, 0), method == "ShowRewardVideo" ? kVideo : kInterstitial,
               TextArgument(arguments, 1)});
    }
    // Banners and native ads are never filled here; the other calls only tune the plug-in.
  }

  void Script(const std::string& what, const std::string& value) override {
    if (what == "init") {
      m_initCode = value;
    } else if (what == "load") {
      m_loadCode = value;
    } else if (what == "InitCallback" || what == "AdCallback" || what == "AdRevenueCallback") {
      Send(what, value);
    } else {
      throw std::invalid_argument("the mediation plug-in cannot be told " + what);
    }
  }

 private:
  void Send(const std::string& entry, const std::string& message) {
    Loop::Post(Action(this, [this, entry, message] { m_receiver(entry, message); }));
  }

  void SendAd(const Show& ad, const char* code) {
    Send("AdCallback", Join(std::vector<std::string>{ad.platform, ad.type, code, ad.unit, kNetwork}, "|"));
  }

  /// Each platform of the record reports how its start went.
  void Start(const std::string& record) {
    const std::optional<Json> platforms = TryParseJson(record);
    if (!platforms || !platforms->is_array()) {
      Log::Warning("The mediation plug-in's stand-in cannot read its start record");
      return;
    }
    for (const Json& platform : platforms->as_array()) {
      Send("InitCallback", PlatformName(MemberOr<std::string>(platform, "sdk")) + "|" + m_initCode);
    }
  }

  void Load(const std::string& platform, const char* type, const std::string& unit) {
    const Show ad{platform, type, unit};
    m_loaded[UnitKey(ad)] = m_loadCode == kLoaded;
    SendAd(ad, m_loadCode.c_str());
  }

  /// A unit shows only what it loaded; once shown, it must load again. The ad plays from the moment the card shows.
  void Present(const Show& ad) {
    if (!std::exchange(m_loaded[UnitKey(ad)], false)) {
      return;
    }
    SendAd(ad, kPlayed);
    Send("AdRevenueCallback", RevenueMessage(ad));
    const std::string kind = ad.type == kVideo ? "A rewarded video" : "An interstitial";
    StandInCard::Ask(
        {.service = "Ad mediation",
         .question = kind + " of " + ad.platform + " plays here, from the unit " + ad.unit +
                     ". Watch it to its end, or skip it.",
         .choices = {{"Watch", "Watch"}, {"Skip", "Skip"}}},
        StandInCard::Answered(this, [this, ad](const StandInAnswer& answer) { Close(ad, answer.choice); }));
  }

  /// "Watch" sees the ad to its end, and a video then pays its reward; "Skip" closes it.
  void Close(const Show& ad, const std::string& choice) {
    if (choice == "Watch" && ad.type == kVideo) {
      SendAd(ad, kRewarded);
    }
    SendAd(ad, kClosed);
  }

  /// AdMob's platform reports micros; the others report dollars among the impression's details.
  static std::string RevenueMessage(const Show& ad) {
    const std::string format = ad.type == kVideo ? "REWARDED" : "INTER";
    const std::string details =
        ad.platform == "admob"
            ? Join(std::vector<std::string>{kRevenueMicros, "USD", kNetwork}, "-")
            : Join(std::vector<std::string>{"impression", format, ad.platform, "paid", kRevenueDollars, kCountry,
                                            kNetwork, ad.unit, format, "", "stand-in"},
                   "&");
    return Join(std::vector<std::string>{ad.platform, ad.type, details}, "|");
  }

  static std::string UnitKey(const Show& ad) { return ad.platform + "|" + ad.type + "|" + ad.unit; }

  Receiver m_receiver;
  std::string m_initCode = kReady;
  std::string m_loadCode = kLoaded;
  std::map<std::string, bool> m_loaded;
};

}  // namespace

std::unique_ptr<MediationPlugin> MediationPlugin::MakeStandIn() {
  return std::make_unique<LocalMediationPlugin>();
}

}  // namespace lh
