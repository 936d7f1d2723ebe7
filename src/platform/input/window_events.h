#pragma once

namespace lh {

/// Empties the window system's queue; call it before each frame. Mouse, fingers and keys go to `Input`; focus,
/// minimising and the request to quit go to `Loop`.
void PumpWindowEvents();

}  // namespace lh
