/*
 * Binds the shared command-line options to a `LaunchOptions` object, and puts a filled one into
 * effect for the process through `Apply`, which keeps a copy as the current options.
 */
#include "platform/device/launch_options.h"

#include <CLI/CLI.hpp>

#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

LaunchOptions g_current;

// CLI11 takes an empty result as approval and any other text as the error to show.
std::string CheckServerAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://") ? "" : "it must start with http:// or https://";
}

}  // namespace

const LaunchOptions& LaunchOptions::Current() {
  return g_current;
}

void LaunchOptions::UseServer(std::string url) {
  g_current.server = std::move(url);
}

void LaunchOptions::AddTo(CLI::App& app) {
  // The parser holds references to these members, so this object must stay in place until parsing
  // is over.
  app.add_option("--data-dir", data_dir, "Where to keep saved data")->type_name("DIR");
  app.add_option("--edition", edition, "The edition to run")->type_name("NAME");
  app.add_option("--server", server, "A lumenhall-server to use instead of the built-in one")
      ->type_name("URL")
      ->check(CheckServerAddress);
  app.add_option("--config", config, "A JSON file of keys and addresses")->type_name("FILE");
  app.add_flag("--develop", develop, "Log everything, and offer the developer window");
}

void LaunchOptions::Apply(DefaultData default_data) const {
  g_current = *this;
  Settings::Load(config);
  // `Prefs` is closed before the folder under it changes and opened once the new one is settled.
  // Without a folder of its own, a `Fresh` run closes the old one, and the next `DataFolder::Path`
  // makes a temporary one.
  Prefs::Close();
  if (!data_dir.empty()) {
    DataFolder::Open(data_dir);
  } else if (default_data == DefaultData::PlayersOwn) {
    DataFolder::Open(DataFolder::PlayerDefault());
  } else {
    DataFolder::Close();
  }
  Prefs::Open();
}

}  // namespace lh
