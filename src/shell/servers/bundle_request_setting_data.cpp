/*
 * Turns a country code into one content server address and a list of backups. The country table
 * gives the continent, the continent picks a server, and the other addresses follow as backups.
 * Both tables may be replaced by a remote flag and fall back to their built-in copies.
 */
#include "shell/servers/bundle_request_setting_data.h"

#include <algorithm>

#include "platform/core/format.h"
#include "shell/servers/country_setting_data.h"
#include "shell/servers/tunable_table.h"

namespace lh {
namespace {

using Continent = BundleRequestSettingData::Continent;

TunableTable<BundleRequestSettingData> g_servers;

/// Asia serves Oceania. Europe serves Africa, and wherever else has no continent among the servers'.
Continent ServingContinent(std::string_view continentCode) {
  return continentCode == "OC" ? Continent::AS : ParseEnum<Continent>(continentCode).value_or(Continent::EU);
}

}  // namespace

const BundleRequestSettingData* BundleRequestSettingData::Instance() {
  // Unlike `GetBestCDN`, this does not fall back when the remote table is bad, so a caller has to
  // expect null.
  return g_servers.Get();
}

BundleRequestSettingData::CDNResult BundleRequestSettingData::GetBestCDN(std::string_view countryCode) {
  const BundleRequestSettingData table = g_servers.GetOrBuiltIn();
  CDNResult result;
  result.bestCdnUrl = table.AddressFor(CountrySettingData::ContinentOf(countryCode));
  GameDebug::Log(kName, Format("CountryCode:{0}  CDN:{1}", countryCode, result.bestCdnUrl));
  for (const BundleUrl& server : table.bundleServers) {
    // Compares addresses, not entries, so a second entry with the chosen address is no backup
    // either.
    if (server.url != result.bestCdnUrl) {
      result.backupCdnUrls.push_back(server.url);
    }
  }
  return result;
}

bool BundleRequestSettingData::IsUsable() const {
  return FirstOn(Continent::EU) != nullptr;
}

const BundleRequestSettingData::BundleUrl* BundleRequestSettingData::FirstOn(Continent continent) const {
  const auto server = std::ranges::find(bundleServers, continent, &BundleUrl::code);
  return server != bundleServers.end() ? &*server : nullptr;
}

std::string BundleRequestSettingData::AddressFor(std::string_view continentCode) const {
  // With servers only in EU and NA, "OC" becomes AS, finds nothing there and ends at EU. The
  // result is empty only if the table has no EU entry, as with the default table that remains when
  // the built-in one fails too.
  for (const Continent continent : {ServingContinent(continentCode), Continent::EU}) {
    if (const BundleUrl* server = FirstOn(continent)) {
      return server->url;
    }
  }
  return {};
}

}  // namespace lh
