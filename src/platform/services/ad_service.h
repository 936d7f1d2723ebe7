#pragma once

#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace lh {

/// The ad network's kit as the game uses it: it starts with a key, reports the player's consent situation and
/// country, loads one interstitial or rewarded video per unit at a time, shows a loaded one, and reports what
/// happened as events. A shown ad must be loaded again.
///
/// The stand-in starts and loads a frame later. A shown ad asks the player on a stand-in card, which names the unit
/// ("Watch", "Skip", "Fail"): watching reports it displayed, rewarded (videos), hidden, and paid 0.06 US dollars;
/// skipping, displayed and hidden; failing, a failed display. Until then the ad is showing. Its script sets what the
/// card does not ask: the consent situation, the country, failing loads, and a tap on the next ad.
class AdService : public Service<AdService> {
 public:
  enum class Format { Interstitial, Rewarded };
  enum class Happening { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, Rewarded, RevenuePaid };
  enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

  struct Configuration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
  };

  /// What the network tells of one impression.
  struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string adFormat;
    std::string placement;
    std::string creativeId;
    double revenue = 0;

    /// The network's own text of it.
    std::string ToText() const;
  };

  struct AdEvent {
    Format format = Format::Interstitial;
    Happening happening = Happening::Loaded;
    AdInfo info;
    /// Only for failures.
    std::string errorCode;
  };

  /// What the stand-in answers where no question is asked.
  struct Script {
    ConsentDialogState consent = ConsentDialogState::DoesNotApply;
    std::string country = "US";
    bool failLoads = false;
    /// The next shown ad is tapped while it shows.
    bool clickNext = false;
  };

  static constexpr double kStandInRevenue = 0.06;

  static std::unique_ptr<AdService> MakeStandIn();
  static Script& StandInScript();

  virtual void SetSdkKey(const std::string& key) = 0;
  /// `done` comes once, in a later frame.
  virtual void Initialize(Callback<void(const Configuration&)> done) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void Load(Format format, const std::string& unit) = 0;
  virtual bool IsReady(Format format, const std::string& unit) const = 0;
  /// An unloaded ad fails to display.
  virtual void Show(Format format, const std::string& unit) = 0;

  Event<const AdEvent&> OnAdEvent;
};

}  // namespace lh
