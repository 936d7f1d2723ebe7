#pragma once

namespace lh {

/// Makes the engine's and the game's components known to templates. Harmless to repeat.
void RegisterGameComponents();

}  // namespace lh
