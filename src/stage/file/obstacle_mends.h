#pragma once

namespace lh {

struct StageData;

/// Brings the numbers of a level's obstacles into the ranges that their rules can play, logging each change: hit
/// points are clamped, a strip is cut short at the board's edge or a hole, and what the rules cannot play at all is
/// dropped. A level so mended still loads.
void MendObstacles(StageData& stage);

}  // namespace lh
