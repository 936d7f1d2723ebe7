#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/line.h"
#include "platform/core/json_fwd.h"
#include "stage/stage_data.h"

// The words of a level source, for the builder of level_builder.cpp.

namespace lh::bake::levels {

/// A source line split at "+" into what it holds; a legend line loses its symbol first.
struct Items {
  char symbol = 0;
  std::vector<Line> items;
};

/// The sections of a level source, in their order.
struct LevelSource {
  std::vector<Line> settings;
  std::vector<Items> legend;
  /// Each grid's rows, without the margin.
  std::vector<std::vector<std::pair<std::string, Location>>> grids;
};

LevelSource ReadLevelSource(const Source& source);

/// "3,4": a cell of the board.
Position ParseCell(std::string_view text, const Location& where);
GameElements ParseKind(std::string_view word, const Location& where);
TBlockColor ParseBlockColor(std::string_view word, const Location& where);

/// A parameter's value as the level file stores it: a number, a flag, a cell ("3,4"), a list ("red,blue"), or the name
/// of a kind, colour, direction or stage type, which is stored as its number.
Json ParseValue(std::string_view text, const Location& where);

}  // namespace lh::bake::levels
