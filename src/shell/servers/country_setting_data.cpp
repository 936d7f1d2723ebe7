/*
 * Looks up a country's continent in a table that a remote flag may replace.
 */
#include "shell/servers/country_setting_data.h"

#include <algorithm>

#include "shell/servers/tunable_table.h"

namespace lh {
namespace {

TunableTable<CountrySettingData> g_countries;

}  // namespace

const CountrySettingData* CountrySettingData::Instance() {
  return g_countries.Get();
}

std::string CountrySettingData::ContinentOf(std::string_view countryCode) {
  const CountrySettingData table = g_countries.GetOrBuiltIn();
  const auto country = std::ranges::find(table.countrys, countryCode, &Country::country_code);
  // The match is exact, so "us" does not find "US". The code is returned as a copy because the
  // table is local to this call.
  return country != table.countrys.end() ? country->continent_code : std::string();
}

}  // namespace lh
