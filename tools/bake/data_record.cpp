/*
 * Finds a data asset among the compiled units by its name, and traces names in its text back to a
 * source line.
 */
#include "bake/data_record.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh::bake {

std::optional<DataSource> FindData(const std::vector<Unit>& units, std::string_view name) {
  for (const Unit& unit : units) {
    const Output& output = unit.output;
    // A single entry leaves no doubt which bytes belong to the definition.
    if (output.entries.size() == 1 && !output.definitions.empty() && output.definitions.front().name == name) {
      return DataSource{output.entries.front().bytes, output.definitions.front().where};
    }
  }
  return std::nullopt;
}

Location LineOf(const DataSource& source, std::initializer_list<std::string_view> path) {
  size_t at = 0;
  for (std::string_view name : path) {
    at = source.text.find(fmt::format("\"{}\"", name), at);
    if (at == std::string_view::npos) {
      return source.where;
    }
  }
  const std::string_view before = source.text.substr(0, at);
  return {source.where.file, source.where.line + static_cast<int>(std::ranges::count(before, '\n'))};
}

}  // namespace lh::bake
