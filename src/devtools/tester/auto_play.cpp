#include "devtools/tester/auto_play_area.h"

namespace lh {

// TODO(devtools): start the series; until then the tester plays nothing.
void AutoPlayArea::StartAutoPlay(int /*startStage*/, int /*endStage*/, int /*playTimes*/, float /*timeScale*/) {}

}  // namespace lh
