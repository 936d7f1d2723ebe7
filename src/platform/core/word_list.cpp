/*
 * Matches UTF-8 text against a set of words by turning both into UTF-16 units, so that each index
 * and length here counts units. Words are folded as `Add` stores them; a text has only its case
 * folded while it is matched, so full-width forms in it stay as they are unless it went through
 * `Folded` before. `IsClean` grows runs step by step through `HasWordFrom`, while `IsCleanRun` and
 * `Masked` judge whole runs through `IsWord`. Each of these paths ends in `Listed`, which relies
 * on `m_maxLength` being kept up to date by `Add`.
 */
#include "platform/core/word_list.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/text.h"

namespace lh {
namespace {

constexpr std::string_view kSeparators = "\n\r\t";

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFirstFullWidth = 0xFF01;
constexpr char16_t kLastFullWidth = 0xFF5E;
constexpr char16_t kFullWidthOffset = 0xFEE0;
constexpr char16_t kLastLatin1 = 0x00FF;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;

constexpr char32_t kFirstAboveBmp = 0x10000;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;
constexpr char16_t kLastSurrogate = 0xDFFF;
constexpr int kSurrogateBits = 10;
constexpr char16_t kSurrogateMask = 0x3FF;

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t code = NextCodePoint(text, offset);
    if (code < kFirstAboveBmp) {
      units += static_cast<char16_t>(code);
      continue;
    }
    // U+1F600 leaves 0xF600 here: its upper bits, 0x3D, give 0xD83D, and its lower ten, 0x200,
    // give 0xDE00.
    const char32_t above = code - kFirstAboveBmp;
    units += static_cast<char16_t>(kHighSurrogate + (above >> kSurrogateBits));
    units += static_cast<char16_t>(kLowSurrogate + (above & kSurrogateMask));
  }
  return units;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= kHighSurrogate && unit < kLowSurrogate;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= kLowSurrogate && unit <= kLastSurrogate;
}

/// A surrogate without its partner, as a cut through a pair leaves, becomes the replacement character.
std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end falls
    // through to the replacement below.
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      const char32_t high = unit - kHighSurrogate;
      // Moving `i` here consumes the second half, which would otherwise be read again as a lone
      // surrogate.
      const char32_t low = units[++i] - kLowSurrogate;
      AppendCodePoint(text, kFirstAboveBmp + ((high << kSurrogateBits) | low));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendCodePoint(text, kReplacementCharacter);
    } else {
      AppendCodePoint(text, unit);
    }
  }
  return text;
}

/// Lower case without regard to any language's habits, for the letters of the scripts our languages write in: Latin
/// with its Western European accents, Greek, Cyrillic and the full-width Latin forms.
char16_t ToLowerInvariant(char16_t unit) {
  // A range of capitals, both ends included, and the distance from each to its small letter.
  struct Block {
    char16_t first;
    char16_t last;
    char16_t shift;
  };
  // The gaps are deliberate boundaries: U+00D7 is the multiplication sign and U+03A2 is
  // unassigned. U+0401 lies in the block with the larger shift and becomes U+0451. One unit always
  // gives one unit, so lower case never moves a position.
  static constexpr Block kBlocks[] = {
      {u'A', u'Z', 0x20},     {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0391, 0x03A1, 0x20},
      {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20}, {0xFF21, 0xFF3A, 0x20},
  };
  for (const Block& block : kBlocks) {
    if (unit >= block.first && unit <= block.last) {
      return static_cast<char16_t>(unit + block.shift);
    }
  }
  return unit;
}

std::u16string ToLowerInvariant(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& unit : lower) {
    unit = ToLowerInvariant(unit);
  }
  return lower;
}

char16_t ToHalfWidth(char16_t unit) {
  if (unit == kIdeographicSpace) {
    return u' ';
  }
  if (unit >= kFirstFullWidth && unit <= kLastFullWidth) {
    // The full-width forms run parallel to ASCII: 0xFF21 less 0xFEE0 is 0x41, the letter A.
    return static_cast<char16_t>(unit - kFullWidthOffset);
  }
  return unit;
}

std::u16string FoldUnits(std::u16string_view word) {
  std::u16string folded(word);
  for (char16_t& unit : folded) {
    unit = ToLowerInvariant(ToHalfWidth(unit));
  }
  return folded;
}

/// Only a run that starts with a Latin-1 character is compared without regard to case.
bool FoldsCase(std::u16string_view piece) {
  return !piece.empty() && piece.front() <= kLastLatin1;
}

// Keeps the ideographs in their order and drops all else; empty when the piece has none.
std::u16string IdeographResidue(std::u16string_view piece) {
  std::u16string residue;
  for (const char16_t unit : piece) {
    if (WordList::IsIdeograph(unit)) {
      residue += unit;
    }
  }
  return residue;
}

}  // namespace

WordList WordList::FromText(std::string_view text) {
  WordList list;
  list.Add(Split(text, kSeparators, EmptyPieces::Drop));
  return list;
}

void WordList::Add(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    const std::u16string folded = FoldUnits(ToUtf16(word));
    // An empty word must stay out of the set: `IsWord` looks up an empty residue for each piece
    // without ideographs, and would then find it.
    if (folded.empty()) {
      continue;
    }
    m_words.insert(folded);
    // Words are never removed, so the maximum only has to grow. Adding a word twice changes
    // nothing.
    m_maxLength = std::max(m_maxLength, static_cast<int>(folded.size()));
  }
}

std::string WordList::Folded(std::string_view text) {
  return FromUtf16(FoldUnits(ToUtf16(text)));
}

bool WordList::IsIdeograph(char32_t character) {
  return character >= kFirstIdeograph && character <= kLastIdeograph;
}

bool WordList::IsClean(std::string_view text) const {
  const std::u16string units = ToUtf16(text);
  for (size_t start = 0; start < units.size(); ++start) {
    if (HasWordFrom(units, start)) {
      return false;
    }
  }
  return true;
}

bool WordList::IsCleanRun(std::string_view text, int index, int length) const {
  const std::u16string units = ToUtf16(text);
  // Negative values are refused before the casts, which would turn them into huge ones, and the
  // sum is taken in `size_t` so that it cannot overflow an `int`. A run of length 0 is allowed,
  // even at the very end, and is never a word.
  if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > units.size()) {
    throw std::out_of_range("WordList: the run lies outside the text");
  }
  return !IsWord(std::u16string_view(units).substr(index, length));
}

std::string WordList::Masked(std::string_view text, char16_t replacement) const {
  const std::u16string units = ToUtf16(text);
  std::u16string masked = units;
  for (size_t start = 0; start < units.size(); ++start) {
    // Runs longer than the longest word are not tried here, whereas `HasWordFrom` sets no such
    // bound. With an empty list the bound is 0 and the text comes back unmasked.
    for (size_t length = 1; start + length <= units.size() && length <= static_cast<size_t>(m_maxLength); ++length) {
      if (IsWord(std::u16string_view(units).substr(start, length))) {
        // Words are looked up in `units` and overwritten in `masked`, so that overlapping ones are
        // both found: with "ab" and "bc" listed, "abc" is masked whole. Replacing unit for unit
        // keeps the positions of the two strings aligned.
        masked.replace(start, length, length, replacement);
      }
    }
  }
  return FromUtf16(masked);
}

bool WordList::Listed(const std::u16string& word) const {
  // The length test spares the hashing of a run that is too long to be in the set.
  return word.size() <= static_cast<size_t>(m_maxLength) && m_words.contains(word);
}

bool WordList::IsWord(std::u16string_view piece) const {
  const std::u16string compared = FoldsCase(piece) ? ToLowerInvariant(piece) : std::u16string(piece);
  return Listed(compared) || Listed(IdeographResidue(piece));
}

// The runs from one start, growing by one unit at a time, with no bound on their length: ideographs far apart may
// still spell a word. Both forms grow along with the run, so that each start costs one pass.
bool WordList::HasWordFrom(const std::u16string& text, size_t start) const {
  // The first unit alone decides this, and all runs from one start share it, so one answer serves
  // them all.
  const bool foldsCase = FoldsCase(std::u16string_view(text).substr(start));
  std::u16string piece;
  std::u16string residue;
  for (size_t end = start; end < text.size(); ++end) {
    const char16_t unit = text[end];
    piece += foldsCase ? ToLowerInvariant(unit) : unit;
    // With "坏词" listed, "坏-词" first gives the residue "坏", keeps it across the hyphen, and matches
    // at the third unit. The residue needs a lookup only when it has grown.
    if (IsIdeograph(unit)) {
      residue += unit;
      if (Listed(residue)) {
        return true;
      }
    }
    if (Listed(piece)) {
      return true;
    }
  }
  return false;
}

}  // namespace lh
