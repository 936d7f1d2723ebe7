#include "platform/core/enum_names.h"

#include <algorithm>

#include "platform/core/text.h"

namespace lh::detail {
namespace {

/// The values of the table that is being built.
thread_local std::vector<int32_t>* g_probed = nullptr;

}  // namespace

EnumProbe::EnumProbe() : EnumProbe(g_probed->empty() ? 0 : g_probed->back() + 1) {}

EnumProbe::EnumProbe(int32_t value) : m_value(value) {
  g_probed->push_back(value);
}

EnumTable::EnumTable(std::string_view declaration, void (*declare_probes)()) {
  for (const std::string_view member : Split(declaration, ',')) {
    names.emplace_back(Trim(member.substr(0, member.find('='))));
  }
  g_probed = &values;
  declare_probes();
  g_probed = nullptr;
}

std::string EnumTable::NameOf(int32_t value) const {
  const auto found = std::ranges::find(values, value);
  return found == values.end() ? std::to_string(value) : names[found - values.begin()];
}

std::optional<int32_t> EnumTable::ValueOf(std::string_view name, bool ignore_case) const {
  const auto found = std::ranges::find_if(
      names, [&](const std::string& other) { return ignore_case ? EqualsIgnoreCase(other, name) : other == name; });
  return found == names.end() ? std::nullopt : std::optional(values[found - names.begin()]);
}

}  // namespace lh::detail
