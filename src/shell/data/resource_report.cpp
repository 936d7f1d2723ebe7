/*
 * Turns one gain or cost into events for three analytics services. The count does not carry the
 * direction; `m_isGain` does, and each method translates it into the word or constant that its
 * service expects.
 */
#include "shell/data/resource_report.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"

namespace lh {

void ResourceReport::LogCurrency(std::string_view currency) const {
  LogVirtualCurrency(currency);
  LogFlow(currency, currency, currency);
  LogTotal(currency);
  LogBySource(currency);
}

void ResourceReport::LogVirtualCurrency(std::string_view name) const {
  FireBaseDimension::LogEvent(
      m_isGain ? FireBaseDimension::Earn_Virtual_Currency : FireBaseDimension::Spend_Virtual_Currency,
      {{"virtual_currency_name", std::string(name)}, {"value", int64_t{m_count}}});
}

// The amount is passed on unsigned for both directions, so only `flow` tells a sink from a source.
void ResourceReport::LogFlow(std::string_view currency, std::string_view itemType, std::string_view itemId) const {
  const ResourceFlow flow = m_isGain ? ResourceFlow::Source : ResourceFlow::Sink;
  GA::LogResource(flow, currency, static_cast<float>(m_count), itemType, itemId);
}

// The pattern takes the direction as {0} and the name as {1}; a total of coins gained becomes
// "Resources:Get:TotalCoins".
void ResourceReport::LogDesignEvent(std::string_view pattern, std::string_view name) const {
  GA::LogEvent(Format(pattern, m_isGain ? "Get" : "Cost", name), m_count);
}

void ResourceReport::LogTotal(std::string_view resource) const {
  LogDesignEvent("Resources:{0}:Total{1}", resource);
}

void ResourceReport::LogBySource(std::string_view resource) const {
  // A blank source would leave the last part of the event name empty, hence "Empty". Coins spent
  // for "Skip" give "Resources:Cost:Coins:Skip".
  LogDesignEvent("Resources:{0}:{1}", Format("{0}:{1}", resource, IsBlank(m_source) ? "Empty" : m_source));
}

void ResourceReport::LogBalance(std::string_view resourceType, int balance) const {
  ZuvazOzezadezAnalytics::Track_resource_change(resourceType, m_source, m_isGain ? "Add" : "Use", m_count, balance);
}

}  // namespace lh
