#pragma once

namespace lh {

/// Runs and draws frames in real time, paced to the target frame rate, until the game or the player quits.
void RunMainLoop();

}  // namespace lh
