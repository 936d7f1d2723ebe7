#pragma once

namespace lh {

class LumenhalleApp;

/// Makes the manager of every feature for the application to own, and loads the player's saved data into them. Later
/// ones read earlier ones as they are made, so the order matters.
void MakeFeatureManagers(LumenhalleApp& app);

}  // namespace lh
