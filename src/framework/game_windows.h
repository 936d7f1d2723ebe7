#pragma once

namespace lh {

/// Every window class of the game, by its name: a new window is added here, or, for a live event's, in its entry's
/// `windows`; the driver and the language checks follow.
void RegisterGameWindows();

}  // namespace lh
