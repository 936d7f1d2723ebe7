/*
 * Merges the rows of all compiled sources into one unit with a data asset for each table. The rows
 * are first grouped by table name; two of the groups only feed CheckAwaited, and the others are
 * written out as JSON.
 */
#include "bake/animations/animation_tables.h"

#include <fmt/format.h>

#include <map>

#include "bake/animations/families.h"

namespace lh::bake {
namespace {

constexpr std::string_view kBundle = "datas/gamedatas";

using Rows = std::vector<const Output::Row*>;

// The records are JSON text already, so they are joined as they are. A table without rows becomes
// {"values":[]}.
void AddTable(std::string_view name, const Rows& rows, Output& output) {
  std::vector<std::string_view> records;
  for (const Output::Row* row : rows) {
    records.push_back(row->data);
  }
  output.AddAsset(NameKind::Data, std::string(name), fmt::format("{{\"values\":[{}]}}", fmt::join(records, ",")),
                  {"(the animation tables)"});
}

// Adds to `errors` instead of throwing, so one run reports each bad wait, with the first reason
// found for it.
void CheckAwaited(const Rows& awaited, const Rows& endless, Errors& errors) {
  for (const Output::Row* use : awaited) {
    const auto flaw = std::ranges::find(endless, use->name, &Output::Row::name);
    if (flaw != endless.end()) {
      errors.emplace_back(use->where,
                          fmt::format("the window would wait for ever: \"{}\" {}", use->name, (*flaw)->data));
    }
  }
}

}  // namespace

Unit GatherAnimationTables(const std::vector<Unit>& sources, Errors& errors) {
  // Keys and pointers refer into `sources`, which must stay unchanged while this map is in use.
  std::map<std::string_view, Rows> tables;
  for (const Unit& source : sources) {
    for (const Output::Row& row : source.output.rows) {
      tables[row.table].push_back(&row);
    }
  }
  CheckAwaited(tables[kAwaitedAnimations], tables[kEndlessAnimations], errors);

  Unit unit{{}, {std::string(kBundle)}, {}};
  for (const ChannelFacts& channel : kChannels) {
    AddTable(channel.table, tables[channel.table], unit.output);
  }
  AddTable(kWindowSchemaTable, tables[kWindowSchemaTable], unit.output);
  AddTable(kAnimationTable, tables[kAnimationTable], unit.output);
  return unit;
}

}  // namespace lh::bake
