/*
 * Finds the player's country from a stored answer, a web request or the system language. An answer
 * only sets `m_result` and, if readable, the static `UserIpData`; a later `Update` hands the
 * outcome to the completion. So `Update` has to be called repeatedly after `GetUserIpInformation`,
 * while `GetCountryCode` can be asked at any time.
 */
#include "shell/servers/ip_detector.h"

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/net/http.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "IpDetector";
constexpr std::string_view kStoreKey = "UserIPData";

// One guess for each language, not a list of its countries. A language without an entry leaves the
// country code empty.
constexpr std::pair<SystemLanguage, const char*> kLikeliestCountries[] = {
    {SystemLanguage::Korean, "KR"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::Indonesian, "ID"},
    {SystemLanguage::ChineseSimplified, "CN"},
    {SystemLanguage::ChineseTraditional, "CN"},
    {SystemLanguage::Chinese, "CN"},
    {SystemLanguage::Portuguese, "BR"},
    {SystemLanguage::Japanese, "JP"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Spanish, "ES"},
    {SystemLanguage::Vietnamese, "VN"},
    {SystemLanguage::English, "US"},
    {SystemLanguage::Afrikaans, "ZA"},
};

}  // namespace

void IpDetector::IpData::DescribeJson(JsonFields& fields) {
  fields.Add("status", Status).Add("country", Country).Add("query", IpAddress).Add("countryCode", CountryCode);
  fields.Add("region", Region).Add("regionName", RegionName).Add("city", City);
}

IpDetector::IpDetector() {
  if (!instance) {
    instance = this;
  }
}

void IpDetector::GetUserIpInformation(Completion onComplete, Callback<bool()> activeCondition) {
  if (UserIpData) {
    return;
  }
  m_onComplete = std::move(onComplete);
  m_activeCondition = std::move(activeCondition);
  // A stored answer that is unreadable is left for the new one to replace.
  if (Prefs::HasKey(kStoreKey)) {
    // A readable stored answer sets the result to success here, so the next `Update` may run the
    // completion before the network has answered.
    Adopt(Prefs::GetString(kStoreKey));
  }
  Http::Get(std::string(Http::kServerAddress) + "/json", {this, &IpDetector::OnAnswer});
}

bool IpDetector::Adopt(const std::string& answer) {
  // Folds two levels of optional into one, so text that fails to parse and text that yields no
  // record are both refused. Nothing has been changed at that point, and an earlier `UserIpData`
  // stays.
  const std::optional<IpData> data = TryFromJsonText<std::optional<IpData>>(answer).value_or(std::nullopt);
  if (!data) {
    return false;
  }
  UserIpData = data;
  m_result = IpState::Success;
  GameDebug::Log(kTag, "Country: " + data->CountryCode);
  return true;
}

void IpDetector::OnAnswer(HttpTransfer& transfer) {
  if (!transfer.Succeeded()) {
    m_result = IpState::NetError;
  } else if (Adopt(transfer.Body())) {
    // Stored only after `Adopt` has accepted it, so an unreadable answer never replaces a good one
    // from an earlier run.
    Prefs::SetString(kStoreKey, transfer.Body());
  } else {
    m_result = IpState::DataError;
    GameDebug::LogError(kTag, "The geolocation answer is unreadable");
  }
}

void IpDetector::Update() {
  // A failure is reported at once, without asking the condition. A success waits in `m_result` and
  // is tried again at each `Update` until the condition holds; no condition counts as one that
  // holds.
  if (m_result == IpState::NetError || m_result == IpState::DataError) {
    Deliver(std::nullopt);
  } else if (m_result == IpState::Success && m_onComplete && (!m_activeCondition || m_activeCondition())) {
    Deliver(UserIpData);
  }
}

void IpDetector::Deliver(const std::optional<IpData>& data) {
  // All state is cleared before the call, so a completion that starts a new request after a
  // failure does not have its new callbacks wiped on return.
  const Completion onComplete = std::exchange(m_onComplete, nullptr);
  m_activeCondition = nullptr;
  m_result = IpState::None;
  onComplete(data);
}

std::string IpDetector::GetCountryCode() {
  // A blank code counts as no answer and leads to the language guess. The capitals matter because
  // `CountrySettingData::ContinentOf` compares exactly.
  if (UserIpData && !IsBlank(UserIpData->CountryCode)) {
    return ToUpper(UserIpData->CountryCode);
  }
  for (const auto& [language, country] : kLikeliestCountries) {
    if (language == Device::Language()) {
      return country;
    }
  }
  return {};
}

}  // namespace lh
