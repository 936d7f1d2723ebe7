#include "framework/start_game.h"

#include "framework/game_components.h"
#include "platform/device/launch_options.h"
#include "platform/net/http.h"
#include "server/stand_in_server.h"

namespace lh {
namespace {

void ChooseServer() {
  const std::string& server = LaunchOptions::Current().server;
  if (server.empty()) {
    StandInServer::ServeInProcess();
  } else {
    Http::UseServer(server);
  }
}

}  // namespace

void StartGame() {
  RegisterGameComponents();
  ChooseServer();
}

}  // namespace lh
