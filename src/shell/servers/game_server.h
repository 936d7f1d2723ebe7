#pragma once

namespace lh {

/// Sends the game's requests for its own server to the stand-in server in this process, or, when the game was started
/// with `--server URL`, to that server. The game learns of the backend only here.
void ChooseGameServer();

}  // namespace lh
