#pragma once

#include <optional>
#include <string>

#include "platform/core/enum_names.h"
#include "platform/services/service.h"

namespace lh {

LH_ENUM(ResourceFlow, Undefined, Source, Sink);
LH_ENUM(ProgressionStatus, Undefined, Start, Complete, Fail);

/// A purchase with real money.
struct BusinessEvent {
  std::string currency;
  int cents = 0;
  std::string item_type;
  std::string item_id;
  std::string cart_type;
  std::string receipt;
  std::string signature;
};

/// The analytics service for game design: events named by paths such as "Resources:Get:TotalCoins", the flow of
/// currencies, and progress through levels, split by three custom dimensions. The stand-in journals them as "design",
/// started or not.
class DesignAnalytics : public Service<DesignAnalytics> {
 public:
  static std::unique_ptr<DesignAnalytics> MakeStandIn();

  virtual void Start(const std::string& game_key, const std::string& secret_key, const std::string& build) = 0;

  /// `number` is 1, 2 or 3.
  virtual void SetDimension(int number, const std::string& value) = 0;

  virtual void AddDesignEvent(const std::string& id, std::optional<float> value = {}) = 0;
  virtual void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                const std::string& item_type, const std::string& item_id) = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& first, const std::string& second = {},
                                   const std::string& third = {}) = 0;
  virtual void AddBusinessEvent(const BusinessEvent& event) = 0;
};

}  // namespace lh
