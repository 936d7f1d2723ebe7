/*
 * Plays the part of an ad network inside the process. `Load` marks a format and unit as ready in a
 * posted action, `Show` uses that mark up and puts a question on a card, and the card's answer
 * becomes a row of events, all raised through `Tell`. One ad at most shows at a time, held in
 * `m_showing`.
 */
#include "platform/services/ad_service.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/core/format.h"
#include "platform/scene/loop.h"
#include "platform/services/journal.h"
#include "platform/services/stand_in_card.h"

namespace lh {
namespace {

constexpr const char* kNetwork = "Stand-in";
constexpr const char* kLoadError = "NO_FILL";
constexpr const char* kDisplayError = "DISPLAY_FAILED";

using Format = AdService::Format;
using Happening = AdService::Happening;

const char* FormatName(Format format) {
  return format == Format::Rewarded ? "REWARDED" : "INTER";
}

class LocalAdService final : public AdService {
 public:
  void SetSdkKey(const std::string& /*key*/) override {}

  void Initialize(Callback<void(const Configuration&)> done) override {
    Loop::Post(Action(this, [done] {
      const Script& script = StandInScript();
      done({.consentDialogState = script.consent, .countryCode = script.country});
    }));
  }

  void SetHasUserConsent(bool consent) override {
    Journal::Events().Add("ads", "consent", consent ? "given" : "refused");
  }

  void ShowMediationDebugger() override {}

  void Load(Format format, const std::string& unit) override {
    Loop::Post(Action(this, [this, format, unit] { FinishLoad(format, unit); }));
  }

  bool IsReady(Format format, const std::string& unit) const override { return m_loaded.contains({format, unit}); }

  void Show(Format format, const std::string& unit) override {
    // The order of the two tests matters: while another ad shows, the erase is not reached, so the
    // requested ad stays loaded for a later `Show`. An erase count of 0 means that it was not
    // loaded.
    if (m_showing || m_loaded.erase({format, unit}) == 0) {
      Loop::Post(Action(this, [this, format, unit] { Tell(format, Happening::DisplayFailed, unit, kDisplayError); }));
      return;
    }
    m_showing = Showing{format, unit};
    // The exchange clears the flag, so one setting taps one ad. A show refused above does not use
    // it up.
    if (std::exchange(StandInScript().clickNext, false)) {
      Loop::Post(Action(this, [this] { Click(); }));
    }
    StandInCard::Ask(
        {.service = "Ad network",
         .question = lh::Format("{0} {1}", format == Format::Rewarded ? "Rewarded video" : "Interstitial", unit),
         .choices = {{"Watch", "Watch"}, {"Skip", "Skip"}, {"Fail", "Fail"}}},
        Callback<void(const StandInAnswer&)>(this, [this](const StandInAnswer& answer) { Answer(answer.choice); }));
  }

 private:
  struct Showing {
    Format format;
    std::string unit;
  };

  void Answer(const std::string& answer) {
    // Without an ad showing there is nothing to settle, so one show cannot be answered twice.
    if (!m_showing) {
      return;
    }
    // Cleared before the events go out, so that a listener which calls `Show` during them is not
    // refused on account of the ad that has just ended.
    const Showing shown = *std::exchange(m_showing, std::nullopt);
    Journal::Events().Add("ads", "answer", answer, {{"unit", shown.unit}});
    if (answer == "Fail") {
      Tell(shown.format, Happening::DisplayFailed, shown.unit, kDisplayError);
      return;
    }
    // An answer other than "Fail" or "Watch" counts as a skip. Payment is reported last, so it is
    // not yet known when Hidden arrives.
    Tell(shown.format, Happening::Displayed, shown.unit);
    if (answer == "Watch" && shown.format == Format::Rewarded) {
      Tell(shown.format, Happening::Rewarded, shown.unit);
    }
    Tell(shown.format, Happening::Hidden, shown.unit);
    if (answer == "Watch") {
      Tell(shown.format, Happening::RevenuePaid, shown.unit);
    }
  }

  void FinishLoad(Format format, const std::string& unit) {
    // Read when the posted action runs, so a script changed after `Load` was called still decides
    // the outcome.
    if (StandInScript().failLoads) {
      Tell(format, Happening::LoadFailed, unit, kLoadError);
      return;
    }
    // Loading a pair that is already ready leaves the map as it is, but reports Loaded again.
    m_loaded.insert({{format, unit}, true});
    Tell(format, Happening::Loaded, unit);
  }

  void Click() {
    // The tap was posted, so the card may have been answered first; then no click is reported.
    if (m_showing) {
      Tell(m_showing->format, Happening::Clicked, m_showing->unit);
    }
  }

  void Tell(Format format, Happening happening, const std::string& unit, std::string errorCode = {}) {
    AdEvent event{.format = format, .happening = happening, .errorCode = std::move(errorCode)};
    event.info = {.adUnitId = unit, .networkName = kNetwork, .adFormat = FormatName(format)};
    if (happening == Happening::RevenuePaid) {
      event.info.revenue = kStandInRevenue;
    }
    OnAdEvent.Raise(event);
  }

  // A key's presence means ready; the value is not read. `FinishLoad` adds keys and `Show` removes
  // them.
  std::map<std::pair<Format, std::string>, bool> m_loaded;
  std::optional<Showing> m_showing;
};

}  // namespace

std::string AdService::AdInfo::ToText() const {
  return lh::Format("{0} {1} {2} {3}", networkName, adFormat, adUnitId, revenue);
}

AdService::Script& AdService::StandInScript() {
  // Never freed: a posted answer may outlive the static objects.
  static Script& script = *new Script;
  return script;
}

std::unique_ptr<AdService> AdService::MakeStandIn() {
  return std::make_unique<LocalAdService>();
}

}  // namespace lh
