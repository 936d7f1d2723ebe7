/*
 * Picks the backend from the launch options: an empty server address means the one inside this
 * process.
 */
#include "shell/servers/game_server.h"

#include "platform/device/launch_options.h"
#include "platform/net/http.h"
#include "server/stand_in_server.h"

namespace lh {

void ChooseGameServer() {
  const std::string& server = LaunchOptions::Current().server;
  if (server.empty()) {
    StandInServer::ServeInProcess();
  } else {
    Http::UseServer(server);
  }
}

}  // namespace lh
