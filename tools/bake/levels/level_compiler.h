#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bake/output.h"
#include "stage/stage_data.h"

// A level's source is a character grid with a legend, and lines that set the rest of the level file:
//
//     # Level 7: the swap of (4,1) and (4,2) lines up three reds.
//     TotalStep   25                       any member of the level file that is a number, a flag or a list
//     ColorCount  4
//     target      Block red 20             up to four targets: a kind, maybe a colour, and the count
//     births      Block                    the top cell of every column gives pieces of these kinds
//     teach       4,1 4,2                  a swap that must line up three of the pieces set in the grid
//
//     legend
//       R  Block red                       a piece, or any kind, in the layer of its kind
//       K  Block pink
//       I  Ice hp=2 + Block red            "+" joins what a cell holds
//       _  empty                           no piece at the start
//
//     grid
//       ..oooo..                           "." is no cell, "o" a cell that the board fills at random
//       .oRRKoo.
//       ooo_IRoo
//
// docs/content.md lists every line and item. Faults, those of the game's own validator included, name the line.

namespace lh::bake {

/// Bakes a ".level" source into the level file that is named like the source ("Stage3_1").
void CompileLevel(const Source& source, Output& output);

/// The stage that a source describes, as the game loads it from the baked file: for tests that set up a board from a
/// grid. Throws `SourceError`, naming `file` and the line.
std::shared_ptr<StageData> CompileLevelText(std::string_view text, const std::string& file = "test.level");

}  // namespace lh::bake
