#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 throughout, and nothing here depends on the machine's locale. To write values, see format.h.

namespace lh {

/// Without white space at either end. The result points into `text`.
std::string_view Trim(std::string_view text);

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// These three know the letters A to Z only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool Contains(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string PadLeft(std::string_view text, int width, char fill = ' ');

enum class EmptyPieces { Keep, Drop };

/// Cuts at every character that is one of `separators`. An empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);

/// Reads an int32_t, int64_t, uint32_t, uint64_t, float, double or bool ("true" or "false" in any case). White space
/// around it and a leading '+' are allowed; anything else, or a number that does not fit or is not finite, is not.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// The same, but throws `std::invalid_argument`.
template <class T>
T Parse(std::string_view text);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the character at `offset` and moves past it. A malformed byte reads as `kReplacementCharacter`.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendCodePoint(std::string& text, char32_t code_point);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The length that the game's limits count: two for a character beyond U+FFFF, else one.
int Utf16Length(std::string_view text);

/// The characters that lie wholly within `length` UTF-16 units from `start`. The range may reach past the text.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

}  // namespace lh
