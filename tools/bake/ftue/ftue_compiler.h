#pragma once

#include <string>
#include <string_view>

#include "bake/output.h"
#include "bake/unit.h"

// A tutorial source is its steps, each a line with the step's id and what starts it, and indented lines for its pages
// in order; a page's lights and further texts follow it:
//
//     # The first swap.
//     step 1 GameStart stage=1 nickName=first_swap
//       page Ftue_Swap anchor=Top pos=0,-260 continue=DragObj finger=PathMove light=Game
//         light cell=6,4 order=1
//         light cell=6,5 order=2
//       page Ftue_Goals continue=ClickAny light=Full
//         text Ftue_Goals_More duration=1.5
//         light path=UIGameLeft/Goals
//
// `step` takes stage, dimensions, chapter, room, showUI, hideUI, furniture and nickName; `page` its first text key
// (with duration), anchor, pos, scale, rotation, continue, finger, light, area, at and the flag hideDialog; `light`
// path, layer, cell, order and offset. Kinds are named as the records name them.
//
// A GameStart step that drags on a level with a `teach` line must drag that swap, Finger1 on the piece that moves.

namespace lh::bake {

/// Bakes "NAME.ftue" into the data asset "NAME", in the form the tutorial engine reads.
void CompileFtue(const Source& source, Output& output);

/// The baked form of a tutorial source, for tests. Throws `SourceError`, naming `file` and the line.
std::string CompileFtueText(std::string_view text, const std::string& file = "test.ftue");

}  // namespace lh::bake
