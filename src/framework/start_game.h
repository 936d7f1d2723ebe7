#pragma once

namespace lh {

/// Builds the first scene by the current `LaunchOptions`; the game then boots as frames are run. Throws `StartupError`.
void StartGame();

}  // namespace lh
