#pragma once

namespace lh {

/// What the play button of every event window does: opens the level-start window, at home, for the level that the
/// player plays next. While the champion league runs that is the league's next level, which is loaded first; else the
/// level that the home's own Play button opens.
void PlayNextLevel();

}  // namespace lh
