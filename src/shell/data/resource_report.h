#pragma once

#include <string_view>

namespace lh {

/// Tells the analytics services of one gain or payment. Coins, gems, items and backgrounds all follow one scheme of
/// event names, in which only a few words depend on the direction.
class ResourceReport {
 public:
  /// The report keeps a view of `source`, the reason for the change.
  static ResourceReport Gain(int count, std::string_view source) { return {true, count, source}; }
  static ResourceReport Cost(int count, std::string_view source) { return {false, count, source}; }

  /// All that is usual for a currency, but for `LogBalance`.
  void LogCurrency(std::string_view currency) const;

  /// "earn_virtual_currency" or "spend_virtual_currency".
  void LogVirtualCurrency(std::string_view name) const;
  /// As a source or a sink of the economy.
  void LogFlow(std::string_view currency, std::string_view itemType, std::string_view itemId) const;
  /// The pattern has "{0}" where "Get" or "Cost" belongs, and "{1}" for the name.
  void LogDesignEvent(std::string_view pattern, std::string_view name) const;
  /// "Resources:Get:TotalCoins".
  void LogTotal(std::string_view resource) const;
  /// "Resources:Get:Coins:LevelUp", or "Resources:Get:Coins:Empty" without a source.
  void LogBySource(std::string_view resource) const;
  /// The change together with what the player has after it.
  void LogBalance(std::string_view resourceType, int balance) const;

 private:
  ResourceReport(bool isGain, int count, std::string_view source)
      : m_isGain(isGain), m_count(count), m_source(source) {}

  bool m_isGain;
  int m_count;
  std::string_view m_source;
};

}  // namespace lh
