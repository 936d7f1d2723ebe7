#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_message.h"

namespace lh {

/// A query's answer of many records, {"results": [...]}, made piece by piece as it is sent, so that a server can answer
/// a list of any length without holding it: the memory that a test counts is then the game's. Each record is the
/// JSON object that `record` makes of its number, padded to one length with a key "pad".
class LongAnswer final : public HttpBodyPieces {
 public:
  using Record = std::function<std::string(size_t)>;

  /// `record_bytes` is each record's length, which must leave room for the pad.
  LongAnswer(size_t records, size_t record_bytes, Record record);

  /// Status 200 with that body.
  static HttpResponse Of(size_t records, size_t record_bytes, Record record);

  uint64_t Size() const override;
  std::string Read(uint64_t offset, size_t count) const override;

 private:
  /// The record of that number, a comma after it unless it is the last.
  std::string RecordText(size_t index) const;

  size_t m_records;
  size_t m_record_bytes;
  Record m_record;
};

}  // namespace lh
