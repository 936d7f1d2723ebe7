#include "devtools/tester/auto_play_area.h"

namespace lh {

// TODO(devtools): count the open columns and rows; until then the board reads as balanced.
void AutoPlayArea::DetectAreaDir() {
  m_areaDir = 0;
}

}  // namespace lh
