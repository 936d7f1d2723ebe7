#pragma once

#include <string>

namespace CLI {
class App;
}

namespace lh {

/// The command-line options that the game and the driver share.
struct LaunchOptions {
  /// What an absent --data-dir means.
  enum class DefaultData { PlayersOwn, Fresh };

  /// The options that were last applied.
  static const LaunchOptions& Current();
  /// From now on the options in use name this server, as `--server` would have; a game started later speaks to it.
  static void UseServer(std::string url);

  /// Parsing the command line then fills this object.
  void AddTo(CLI::App& app);

  /// Makes these the current options, loads the settings, and opens the data folder and the saved data in it. Throws
  /// `StartupError`.
  void Apply(DefaultData default_data) const;

  std::string data_dir;
  std::string edition;  ///< Empty for the usual one.
  std::string server;   ///< Empty for the server inside the game.
  std::string config;
  bool develop = false;
};

}  // namespace lh
