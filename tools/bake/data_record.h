#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "bake/unit.h"
#include "platform/core/json_record.h"

namespace lh::bake {

/// A data asset that a check read into a light record of its own, and where it stands.
template <class Record>
struct DataRecord {
  Record record;
  /// The asset's source.
  Location where;
  /// Its text, which outlives the check.
  std::string_view text;

  /// The line on which the text names each of `path` in turn, every one after the one before: {"adsData",
  /// "loopRewards"} is the second list of a record that names "loopRewards" twice. The asset's first line when the
  /// text does not name them.
  Location At(std::initializer_list<std::string_view> path) const;
};

/// The only data asset of a source, and where it stands: null when no source defines `name`.
struct DataSource {
  std::string_view text;
  Location where;
};
std::optional<DataSource> FindData(const std::vector<Unit>& units, std::string_view name);

/// The line of `text` on which `path` is named, as `DataRecord::At` says.
Location LineOf(const DataSource& source, std::initializer_list<std::string_view> path);

/// Reads the data asset `name` into `Record`, which names only the members that a check needs. None when no source
/// defines it, or when it does not read as `Record`: that is a fault at the asset, and the other checks go on.
template <class Record>
std::optional<DataRecord<Record>> ReadData(const std::vector<Unit>& units, std::string_view name, Errors& errors) {
  const std::optional<DataSource> source = FindData(units, name);
  if (!source) {
    return std::nullopt;
  }
  try {
    return DataRecord<Record>{FromJsonText<Record>(source->text), source->where, source->text};
  } catch (const JsonError& error) {
    errors.emplace_back(source->where, error.what());
    return std::nullopt;
  }
}

template <class Record>
Location DataRecord<Record>::At(std::initializer_list<std::string_view> path) const {
  return LineOf({text, where}, path);
}

}  // namespace lh::bake
