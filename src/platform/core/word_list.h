#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lh {

/// A list of words that a text must not contain, and the matching of texts against it. A text holds a word when any
/// run of its characters is one, compared without regard to case for a run that starts with a Latin-1 character, or
/// when the Chinese ideographs of such a run, taken alone, are one: "坏-词" holds "坏词". The list keeps its words
/// folded (full-width forms and the ideographic space as their ASCII counterparts, and lower case).
///
/// Lengths and positions count UTF-16 units, as the game's limits do; a run may end or start inside a character
/// beyond U+FFFF, which does no harm. The game's word filter and the backend share it, so that both judge a text
/// alike.
class WordList {
 public:
  /// One word a line; empty lines are skipped.
  static WordList FromText(std::string_view text);

  /// Adds the words, folded; empty ones are skipped.
  void Add(const std::vector<std::string>& words);

  /// True when the text holds none of the words. An empty text is clean.
  bool IsClean(std::string_view text) const;
  /// True when the run of `length` units at `index` is not a word of the list; throws when it lies outside the text.
  bool IsCleanRun(std::string_view text, int index, int length) const;
  /// A copy with every run that is a word overwritten by `replacement`, one for each unit.
  std::string Masked(std::string_view text, char16_t replacement) const;

  /// The form in which the list keeps a word.
  static std::string Folded(std::string_view text);
  static bool IsIdeograph(char32_t character);

  /// Of the longest word, in UTF-16 units; 0 while the list is empty.
  int MaxLength() const { return m_maxLength; }
  bool Empty() const { return m_words.empty(); }

 private:
  bool IsWord(std::u16string_view piece) const;
  bool HasWordFrom(const std::u16string& text, size_t start) const;
  bool Listed(const std::u16string& word) const;

  std::unordered_set<std::u16string> m_words;
  int m_maxLength = 0;
};

}  // namespace lh
