#pragma once

#include <optional>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/json_record.h"

namespace lh {

class HttpTransfer;

/// Finds out which country the device is in, by asking a geolocation service. The answer comes too late for this
/// start's choice of a content server, so it is stored for the next. The detector must outlive its request.
class IpDetector : public Tracked {
 public:
  /// The service's answer. It says where the player lives: log nothing of it but the country.
  struct IpData {
    void DescribeJson(JsonFields& fields);

    std::string Status;
    std::string Country;
    std::string IpAddress;
    std::string CountryCode;
    std::string Region;
    std::string RegionName;
    std::string City;
  };

  /// Gets none after a failure.
  using Completion = Callback<void(const std::optional<IpData>&)>;

  /// The first one made.
  static inline Ref<IpDetector> instance;
  static inline std::optional<IpData> UserIpData;

  IpDetector();
  IpDetector(const IpDetector&) = delete;

  /// Takes up the stored answer at once, and asks for a new one. Does nothing once `UserIpData` is known.
  void GetUserIpInformation(Completion onComplete = {}, Callback<bool()> activeCondition = {});
  /// Runs the completion, once: after a failure, or after a success as soon as the condition holds.
  void Update();

  /// In capitals. Without an answer it is guessed from the system language, and may be empty.
  static std::string GetCountryCode();

 private:
  enum class IpState { None, Success, NetError, DataError };

  bool Adopt(const std::string& answer);
  void OnAnswer(HttpTransfer& transfer);
  void Deliver(const std::optional<IpData>& data);

  Callback<bool()> m_activeCondition;
  Completion m_onComplete;
  IpState m_result = IpState::None;
};

}  // namespace lh
