#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/word_list.h"

namespace lh {

/// Decides whether a text that a player typed may be used as a name, a team's name or description, or a chat line.
/// A text is refused when it holds one of the bad words of the built-in list "Config/BadWords", as `WordList` matches
/// them; the backend reads the same list, so that it refuses what the game would. The list is read once, when the
/// boot state makes the one instance.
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
  int MaxLength() const { return m_words.MaxLength(); }

 private:
  WordList m_words;
};

}  // namespace lh
