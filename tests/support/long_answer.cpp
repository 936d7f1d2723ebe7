/*
 * Makes a long JSON answer on demand, holding only the record function and two sizes. Since
 * RecordText pads records to one length, Size needs no record made, and Read finds the record at
 * an offset by division.
 */
#include "support/long_answer.h"

#include <stdexcept>

namespace lh {
namespace {

constexpr std::string_view kHead = R"({"results":[)";
constexpr std::string_view kTail = "]}";
/// What stands around the pad's letters, in place of the record's closing brace.
constexpr std::string_view kPadOpen = R"(,"pad":")";
constexpr std::string_view kPadClose = R"("})";

}  // namespace

LongAnswer::LongAnswer(size_t records, size_t record_bytes, Record record)
    : m_records(records), m_record_bytes(record_bytes), m_record(std::move(record)) {}

HttpResponse LongAnswer::Of(size_t records, size_t record_bytes, Record record) {
  return {.status = 200, .pieces = std::make_shared<LongAnswer>(records, record_bytes, std::move(record))};
}

uint64_t LongAnswer::Size() const {
  const uint64_t commas = m_records > 0 ? m_records - 1 : 0;
  return kHead.size() + m_records * m_record_bytes + commas + kTail.size();
}

std::string LongAnswer::RecordText(size_t index) const {
  std::string text = m_record(index);
  // The brace is taken off and the pad's frame added: {"a":1} at 20 bytes becomes
  // {"a":1,"pad":"xxxx"}.
  if (text.size() < 2 || text.back() != '}' || text.size() - 1 + kPadOpen.size() + kPadClose.size() > m_record_bytes) {
    throw std::invalid_argument("a record does not fit its length");
  }
  text.pop_back();
  const size_t pad = m_record_bytes - text.size() - kPadOpen.size() - kPadClose.size();
  text += std::string(kPadOpen) + std::string(pad, 'x') + std::string(kPadClose);
  if (index + 1 < m_records) {
    text += ',';
  }
  return text;
}

std::string LongAnswer::Read(uint64_t offset, size_t count) const {
  std::string piece;
  // Reads past the end are cut, and give an empty string from the end on.
  const uint64_t end = std::min<uint64_t>(Size(), offset + count);
  uint64_t at = offset;
  while (at < end) {
    if (at < kHead.size()) {
      piece += kHead.substr(at, end - at);
    } else if (at >= Size() - kTail.size()) {
      piece += kTail.substr(at - (Size() - kTail.size()), end - at);
    } else {
      // A record and its comma. With 100-byte records, offset 113 less the 12 bytes of kHead is
      // 101, the start of record 1; offset 112 is record 0's comma.
      const uint64_t stride = m_record_bytes + 1;
      const uint64_t index = (at - kHead.size()) / stride;
      const uint64_t into = (at - kHead.size()) % stride;
      piece += RecordText(index).substr(into, end - at);
    }
    at = offset + piece.size();
  }
  return piece;
}

}  // namespace lh
