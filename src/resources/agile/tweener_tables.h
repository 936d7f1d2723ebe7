#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/agile/agile.h"

namespace lh {

template <class Record>
using AgileRecordList = std::vector<std::shared_ptr<Record>>;

template <class Record>
using RecordMap = std::unordered_map<std::string, std::shared_ptr<Record>>;

/// The records by one of their fields. Throws if a record is missing or two have the same key.
template <class Record, class Key>
RecordMap<Record> IndexRecords(const AgileRecordList<Record>& records, Key key) {
  RecordMap<Record> map;
  for (const std::shared_ptr<Record>& record : records) {
    if (!record) {
      throw std::invalid_argument("an animation table has an empty row");
    }
    if (!map.emplace((*record).*key, record).second) {
      throw std::invalid_argument("an animation table holds \"" + (*record).*key + "\" twice");
    }
  }
  return map;
}

/// Null if there is none.
template <class Record>
std::shared_ptr<Record> FindRecord(const RecordMap<Record>& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

/// The tweeners of all five kinds, by `id`.
struct TweenerTables {
  /// Gives the step the tweeners that bear its name. A kind that has none stays as it is.
  void Bind(AnimationData& step) const;

  RecordMap<TweenerData_Pos> pos;
  RecordMap<TweenerData_Scale> scale;
  RecordMap<TweenerData_Rotation> rotate;
  RecordMap<TweenerData_Alpha> alpha;
  RecordMap<TweenerData_Color> color;
};

}  // namespace lh
