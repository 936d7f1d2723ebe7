/*
 * Looks up the subscription's record in whichever settings are current at the call.
 */
#include "shop/subscription/subscription_config.h"

#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

const SubscriptionConfig& SubscriptionConfig::Instance() {
  return LumenhallSettingData::Current().Record(subscriptionConfig);
}

}  // namespace lh
