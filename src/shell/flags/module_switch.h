#pragma once

#include <string>
#include <string_view>

#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"

namespace lh {

/// Which features are on. The settings asset gives each switch its default, and a remote flag may overrule it. A
/// switch is looked up by its key, the settings' name for it, so that adding one edits no header:
/// `ModuleSwitch::Instance().Get("Ads").IsActive()`.
class ModuleSwitch {
 public:
  struct SwitchItem {
    /// The remote flag must be exactly 1. Always off without a cloud key, and while the game plays by itself.
    bool IsActive() const;

    std::string cloudKey;  ///< The remote flag is "CloudSwitch" and this.
    bool state = false;    ///< Holds while there is no such flag.

    LH_JSON_FIELDS(cloudKey, state);
  };

  /// The settings' switches. Throws before the settings are loaded.
  static const ModuleSwitch& Instance();

  /// The switch of that key; one that is always off where the settings have none.
  const SwitchItem& Get(std::string_view key) const;
  bool Has(std::string_view key) const { return m_items.Contains(key); }
  /// Adds an off switch for a new key; for tests that set one up.
  SwitchItem& operator[](const std::string& key) { return m_items[key]; }

  const OrderedMap<std::string, SwitchItem>& Items() const { return m_items; }
  OrderedMap<std::string, SwitchItem>& Items() { return m_items; }

 private:
  OrderedMap<std::string, SwitchItem> m_items;
};

/// The switches are read and written as the object of their keys.
template <>
struct JsonCodec<ModuleSwitch> {
  static void Read(const Json& json, ModuleSwitch& value) {
    JsonCodec<OrderedMap<std::string, ModuleSwitch::SwitchItem>>::Read(json, value.Items());
  }
  static void Write(Json& json, const ModuleSwitch& value) {
    JsonCodec<OrderedMap<std::string, ModuleSwitch::SwitchItem>>::Write(json, value.Items());
  }
};

}  // namespace lh
