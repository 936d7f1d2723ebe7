/*
 * Works on UTF-8 text: trimming, splitting, replacing, parsing values and converting to and from
 * code points. `NextCodePoint` is the one decoder, and the functions that need whole characters
 * advance through it by byte offset. Lengths and positions in the UTF-16 functions count 16-bit
 * units, not bytes or characters. Letter case is changed for ASCII only.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace lh {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

/// The first character that needs two, three and four bytes.
constexpr char32_t kFirstWithTrailBytes[] = {0, 0x80, 0x800, 0x10000};
// Indexed by the number of trail bytes, as is the table above; the two must stay in step.
constexpr unsigned char kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
constexpr unsigned char kTrailMark = 0x80;
constexpr unsigned char kTrailMask = 0x3F;
constexpr int kTrailBits = 6;

// Leaves out the surrogates, 0xD800 to 0xDFFF, which only serve as halves of a pair in UTF-16.
bool IsCharacter(char32_t code) {
  return code <= kLastCodePoint && (code < 0xD800 || code > 0xDFFF);
}

bool IsSpace(char32_t code) {
  constexpr std::u32string_view kSpaces = U" \t\n\v\f\r\x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
  return kSpaces.find(code) != kSpaces.npos || (code >= 0x2000 && code <= 0x200A);
}

int Utf16Units(char32_t code) {
  return code > 0xFFFF ? 2 : 1;
}

// Works byte by byte, which cannot damage UTF-8: the bytes of a longer character all lie outside
// the ASCII letters.
std::string ShiftLetters(std::string_view text, char from, char to) {
  constexpr int kLetters = 26;
  std::string result(text);
  for (char& c : result) {
    if (c >= from && c < from + kLetters) {
      c = static_cast<char>(c - from + to);
    }
  }
  return result;
}

}  // namespace

// One forward pass: `first` settles at the first character that is not a space, and `end` follows
// the last one. " a b " gives 1 and 4, hence "a b". Blank text leaves both at the size, so the
// result is empty. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
  size_t first = text.size();
  size_t end = text.size();
  for (size_t offset = 0; offset < text.size();) {
    const size_t start = offset;
    if (!IsSpace(NextCodePoint(text, offset))) {
      first = std::min(first, start);
      end = offset;
    }
  }
  return text.substr(first, end - first);
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

std::string ToLower(std::string_view text) {
  return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
  return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // Continues after each match, so inserted text is not searched again: replacing "aa" with "b" in
  // "aaa" gives "ba". An empty `from` would match for ever, so it changes nothing.
  for (size_t found = 0; !from.empty() && (found = text.find(from)) != text.npos;) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

// The width counts UTF-16 units; text that is already as wide is returned whole.
std::string PadLeft(std::string_view text, int width, char fill) {
  return std::string(std::max(0, width - Utf16Length(text)), fill).append(text);
}

// Each byte of `separators` is a separator by itself, so they should be ASCII characters.
std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyPieces empty) {
  std::vector<std::string> pieces;
  // The bound includes the size, so that a separator at the end is followed by an empty piece:
  // "a,,b," keeps "a", "", "b" and "". Empty text likewise keeps one empty piece.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start || empty == EmptyPieces::Keep) {
      pieces.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
  text = Trim(text);
  if constexpr (std::is_same_v<T, bool>) {
    const bool is_true = EqualsIgnoreCase(text, "true");
    return is_true || EqualsIgnoreCase(text, "false") ? std::optional(is_true) : std::nullopt;
  } else {
    // `from_chars` takes no plus sign, so one is dropped here. "+-5" keeps its plus and is
    // therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-")) {
      text.remove_prefix(1);
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12px" fails. Numbers out of range fail too, as do "inf"
    // and "nan", which `from_chars` reads for floating-point types.
    return error == std::errc() && stop == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
  }
}

template <class T>
T Parse(std::string_view text) {
  // Tests whether there is a value, not what it is, so "false" parses as a bool without throwing.
  if (const std::optional<T> value = TryParse<T>(text)) {
    return *value;
  }
  throw std::invalid_argument("\"" + std::string(text) + "\" is not a value of the expected kind");
}

// The template bodies are in this source file, so a type needs a line below before other sources
// can link against its parsers.
#define LH_PARSED_TYPE(T)                                  \
  template std::optional<T> TryParse<T>(std::string_view); \
  template T Parse<T>(std::string_view)

LH_PARSED_TYPE(bool);
LH_PARSED_TYPE(int32_t);
LH_PARSED_TYPE(int64_t);
LH_PARSED_TYPE(uint32_t);
LH_PARSED_TYPE(uint64_t);
LH_PARSED_TYPE(float);
LH_PARSED_TYPE(double);

// `offset` must be below the size. On malformed input it moves past the lead byte only, so a loop
// still advances and the bytes that follow are decoded afresh.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset++]);
  if (lead < kTrailMark) {
    return lead;
  }
  // Counts the marks that the lead byte reaches: 0xC3 passes 0x00 and 0xC0, so one trail byte
  // follows. A stray trail byte passes only the first and gives 0.
  const size_t trail_count = std::ranges::count_if(kLeadMarks, [&](auto mark) { return lead >= mark; }) - 1;
  if (trail_count == 0 || trail_count > text.size() - offset) {
    return kReplacementCharacter;
  }
  // For the bytes C3 A9 this starts with 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
  char32_t code = lead - kLeadMarks[trail_count];
  for (const unsigned char trail : text.substr(offset, trail_count)) {
    if ((trail & ~kTrailMask) != kTrailMark) {
      return kReplacementCharacter;
    }
    code = (code << kTrailBits) | (trail & kTrailMask);
  }
  // Refuses characters written with more bytes than they need, surrogates, and values past the
  // last code point, which also covers lead bytes from 0xF8 up.
  if (code < kFirstWithTrailBytes[trail_count] || !IsCharacter(code)) {
    return kReplacementCharacter;
  }
  offset += trail_count;
  return code;
}

void AppendCodePoint(std::string& text, char32_t code_point) {
  const char32_t code = IsCharacter(code_point) ? code_point : kReplacementCharacter;
  auto trail_count = std::ranges::count_if(kFirstWithTrailBytes, [&](char32_t first) { return code >= first; }) - 1;
  // 0x20AC has two trail bytes: the lead is 0xE0 | 2 = 0xE2, and the loop adds 0x82 and 0xAC,
  // highest bits first.
  text += static_cast<char>(kLeadMarks[trail_count] | (code >> (kTrailBits * trail_count)));
  while (trail_count-- > 0) {
    text += static_cast<char>(kTrailMark | ((code >> (kTrailBits * trail_count)) & kTrailMask));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  for (size_t offset = 0; offset < text.size();) {
    result += NextCodePoint(text, offset);
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t code : text) {
    AppendCodePoint(result, code);
  }
  return result;
}

int Utf16Length(std::string_view text) {
  int length = 0;
  for (size_t offset = 0; offset < text.size();) {
    length += Utf16Units(NextCodePoint(text, offset));
  }
  return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
  std::string result;
  int64_t position = 0;
  for (const char32_t code : DecodeUtf8(text)) {
    const int64_t end = position + Utf16Units(code);
    // Takes only characters that lie wholly inside the range, so a surrogate pair is never cut: a
    // range covering half of one omits it. Comparing `end - start` in 64 bits avoids the overflow
    // that `start + length` could have.
    if (position >= start && end - start <= length) {
      AppendCodePoint(result, code);
    }
    position = end;
  }
  return result;
}

}  // namespace lh
