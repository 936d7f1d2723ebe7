/*
 * Answers bad-word questions from one `WordList`, which the constructor fills from a built-in text
 * asset and `LoadDictionary` extends. The character tests and `ToDBC` are static and work before
 * any list is loaded.
 */
#include "cloud/filter_word.h"

#include <stdexcept>

#include "framework/game_debug.h"
#include "platform/assets/asset.h"
#include "platform/assets/built_in.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "FilterWord";

}  // namespace

FilterWord::FilterWord() {
  // The check comes before the assignment, so a second construction throws and leaves `Instance`
  // on the first.
  if (Instance) {
    throw std::logic_error("重复的单例:FilterWord");
  }
  Instance = this;
  Init();
}

FilterWord::~FilterWord() = default;

void FilterWord::Init() {
  const auto resource = BuiltIn::Load<TextAsset>(kResource);
  if (!resource) {
    GameDebug::LogError(kTag, "The list of bad words is missing: every text passes");
    return;
  }
  // This replaces the whole list: calling `Init` again drops the words that `LoadDictionary`
  // added.
  m_words = WordList::FromText(resource->Text());
}

void FilterWord::LoadDictionary(const std::vector<std::string>& words) {
  m_words.Add(words);
}

std::string FilterWord::ToDBC(std::string_view text) {
  return WordList::Folded(text);
}

bool FilterWord::isCHS(char32_t character) {
  return WordList::IsIdeograph(character);
}

bool FilterWord::isNum(char32_t character) {
  // ASCII digits only; a full-width digit passes once `ToDBC` has folded it.
  return character >= U'0' && character <= U'9';
}

bool FilterWord::isAlphabet(char32_t character) {
  return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

bool FilterWord::IsIllegal(std::string_view source) const {
  return m_words.IsClean(source);
}

bool FilterWord::IsIllegal(std::string_view source, int index, int length) const {
  return m_words.IsCleanRun(source, index, length);
}

std::string FilterWord::ReplaceBadWord(std::string_view source, char16_t replaceChar) const {
  return m_words.Masked(source, replaceChar);
}

}  // namespace lh
