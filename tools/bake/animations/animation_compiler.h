#pragma once

#include "bake/output.h"

namespace lh::bake {

/// Compiles an ".anim" source into rows of the animation tables. A line gives a name its first tween; indented lines
/// add a tween to the same step ("and") or start the next step ("then"):
///
///     coin_collect  pop  time=0.2
///       then arc  bend=0,200  sound=sound_coin
///       and  scale  to=0.6  time=0.6
void CompileAnimations(const Source& source, Output& output);

}  // namespace lh::bake
