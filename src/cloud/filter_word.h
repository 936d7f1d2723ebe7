#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/ref.h"

namespace lh {

/// Decides whether a text that a player typed may be used as a name, a team's name or description, or a chat line.
/// A text is refused when any run of its characters is one of the bad words of the built-in list "Config/BadWords",
/// or when the Chinese ideographs of such a run, taken alone, are one: "坏-词" is as bad as "坏词". The list is read
/// once, when the boot state makes the one instance.
///
/// Lengths and positions count UTF-16 units, as the game's limits do; a run may end or start inside a character
/// beyond U+FFFF, which does no harm.
class FilterWord : public Tracked {
 public:
  static inline Ref<FilterWord> Instance;
  static constexpr std::string_view kResource = "Config/BadWords";

  /// Loads the list; without it every text passes, which is logged. A second instance throws.
  FilterWord();
  ~FilterWord() override;

  void Init();
  /// Adds the words, folded; empty ones are skipped.
  void LoadDictionary(const std::vector<std::string>& words);

  /// The form in which the list keeps a word: full-width forms and the ideographic space as their ASCII
  /// counterparts, and lower case.
  static std::string ToDBC(std::string_view text);

  /// True when the text holds NO bad word: callers take the text only on true. An empty text passes.
  bool IsIllegal(std::string_view source) const;
  /// True when the run of `length` units at `index` is not a bad word.
  bool IsIllegal(std::string_view source, int index, int length) const;
  /// A copy with every bad run overwritten by `replaceChar`, one for each unit.
  std::string ReplaceBadWord(std::string_view source, char16_t replaceChar) const;

  static bool isCHS(char32_t character);
  static bool isNum(char32_t character);
  static bool isAlphabet(char32_t character);

  /// In UTF-16 units; 0 before loading.
  int MaxLength() const { return m_maxLength; }

 private:
  bool IsBadPiece(std::u16string_view piece) const;
  bool HasBadPieceFrom(const std::u16string& text, size_t start) const;
  bool Listed(const std::u16string& word) const;

  std::unordered_set<std::u16string> m_wordSet;
  int m_maxLength = 0;
};

}  // namespace lh
