/*
 * Merges the text rows of all compiled sources into one table per language, checks the
 * translations against English, and writes the tables out as JSON assets. `GatherLanguageFiles`
 * fills all tables before it checks or writes anything, because both steps look up the English
 * entry of a key. The tables point at rows inside `sources`, which must therefore stay unchanged
 * until it returns. Faults are added to `errors` and do not stop the work, so files come out even
 * when some were found.
 */
#include "bake/texts/language_files.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <boost/json.hpp>
#include <map>
#include <set>

#include "bake/texts/languages.h"
#include "platform/assets/built_in.h"

namespace lh::bake {
namespace {

namespace json = boost::json;

/// The second typeface covers all ten languages, so one list serves them all.
constexpr std::string_view kTypefaces = "M PLUS 2 ExtraBold\nWenQuanYi Micro Hei\n";
// The assets made here are gathered from many sources, so no single source line can be given as
// their place.
const Location kNowhere = {"(the language files)"};

// Points into a source's output and does not own the row. `isBuiltIn` tells whether the source
// that gave the text also goes to the built-in bundle.
struct Text {
  const Output::Row* row;
  bool isBuiltIn;
};

using Table = std::map<std::string, Text>;

/// The numbers of the placeholders "{0}", "{1:N0}"... in a text.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> numbers;
  for (size_t brace = text.find('{'); brace != text.npos; brace = text.find('{', brace + 1)) {
    const size_t end = text.find_first_not_of("0123456789", brace + 1);
    // A brace with no digits after it, or with digits that run to the end of the text, is no
    // placeholder. In "{12:N0}" `end` is 3, so "12" is kept.
    if (end > brace + 1 && end != text.npos) {
      numbers.insert(text.substr(brace + 1, end - brace - 1));
    }
  }
  return numbers;
}

/// How many forms each word of a text has that its number picks, "{0:day|days}" giving 2.
std::vector<int> WordForms(const std::string& text) {
  std::vector<int> forms;
  for (size_t brace = text.find('{'); brace != text.npos; brace = text.find('{', brace + 1)) {
    const size_t colon = text.find_first_not_of("0123456789", brace + 1);
    const size_t end = text.find('}', brace);
    // Skips a brace without a number, one without a style such as "{0}", and one that is never
    // closed.
    if (colon == brace + 1 || colon == text.npos || text[colon] != ':' || end == text.npos) {
      continue;
    }
    const std::string_view style = std::string_view(text).substr(colon + 1, end - colon - 1);
    // A style without a bar, as in "{1:N0}", formats the number and picks no word, so it adds
    // nothing to the list.
    if (style.find('|') != style.npos) {
      forms.push_back(static_cast<int>(std::ranges::count(style, '|')) + 1);
    }
  }
  return forms;
}

/// A word takes as many forms by its number as the language has: with another count the text picks the wrong one.
void CheckWordForms(const Output::Row& row, const Language& language, Errors& errors) {
  // A text without such words passes in any language. Where the language has 0 forms, every word
  // that offers some is reported.
  for (const int forms : WordForms(row.data)) {
    if (forms == language.wordForms) {
      continue;
    }
    const std::string has = language.wordForms == 0
                                ? "no forms of a word by its number"
                                : fmt::format("{} forms of a word by its number", language.wordForms);
    errors.emplace_back(
        row.where, fmt::format("\"{}\" gives a word {} forms, where {} has {}", row.name, forms, language.code, has));
  }
}

// Picks one language's rows out of all sources. `language` must be the element of `kLanguages`
// itself and not a copy, as English is recognised by its address.
Table Collect(const Language& language, const std::vector<Unit>& sources, Errors& errors) {
  Table table;
  for (const Unit& source : sources) {
    for (const Output::Row& row : source.output.rows) {
      if (row.table != language.code) {
        continue;
      }
      CheckWordForms(row, language, errors);
      // `emplace` keeps the first row for a key, so a repeated one changes nothing in the table
      // and `first` still leads to the earlier place, which the error names.
      const auto [first, isNew] = table.emplace(row.name, Text{&row, source.IsIn(BuiltIn::kBundleName)});
      // English keys are names, whose clashes are reported with all others.
      if (!isNew && &language != &kEnglish) {
        errors.emplace_back(row.where, fmt::format("\"{}\" is translated already at {}", row.name,
                                                   first->second.row->where.ToString()));
      }
    }
  }
  return table;
}

// A translation may leave out a placeholder but not add one: against an English "{0} of {1}", a
// text with just "{0}" passes and one with "{2}" does not. `includes` needs both ranges sorted
// alike, which the sets ensure. English rows checked against themselves pass.
void CheckTranslation(const Output::Row& row, const Table& english, Errors& errors) {
  const auto original = english.find(row.name);
  if (original == english.end()) {
    errors.emplace_back(row.where, fmt::format("\"{}\" has no English text", row.name));
  } else if (!std::ranges::includes(Placeholders(original->second.row->data), Placeholders(row.data))) {
    errors.emplace_back(row.where, fmt::format("\"{}\" has a placeholder that its English text lacks", row.name));
  }
}

Unit MakeFile(std::string_view bundle, const std::string& name, json::array items) {
  Unit unit{{}, {std::string(bundle)}, {}};
  const json::object file = {{"LocalizationItems", std::move(items)}};
  unit.output.AddAsset(NameKind::Data, name, json::serialize(file), kNowhere);
  return unit;
}

/// Every language has every text, so no player reads English by accident.
void CheckEveryLanguageHas(const Table& english, const std::vector<Table>& tables, Errors& errors) {
  for (const auto& [key, original] : english) {
    std::vector<std::string_view> lacking;
    // Starts at 1 because index 0 is English, the table that the keys come from.
    for (size_t index = 1; index < kLanguages.size(); ++index) {
      if (!tables[index].contains(key)) {
        lacking.push_back(kLanguages[index].code);
      }
    }
    if (!lacking.empty()) {
      errors.emplace_back(original.row->where,
                          fmt::format("\"{}\" is not translated into {}", key, fmt::join(lacking, " ")));
    }
  }
}

// Walks the English keys, so a translation without an English text never reaches the files. A key
// that lacks a translation gets the English text, and `CheckEveryLanguageHas` reports it.
void AddLanguage(const Language& language, const Table& table, const Table& english, LanguageFiles& files) {
  json::array all;
  json::array builtIn;
  for (const auto& [key, original] : english) {
    const auto translation = table.find(key);
    all.push_back(
        json::object{{"Key", key}, {"Value", (translation != table.end() ? translation->second : original).row->data}});
    // The English source decides what is built in, so the built-in tables of all languages hold
    // the same keys.
    if (original.isBuiltIn) {
      builtIn.push_back(all.back());
    }
  }
  files.units.push_back(MakeFile(language.bundle, std::string(language.name), std::move(all)));
  // The font joins the unit pushed just above, so this must come before the built-in unit is
  // added.
  files.units.back().output.AddAsset(NameKind::Font, std::string(language.font), std::string(kTypefaces), kNowhere);
  files.units.push_back(
      MakeFile(BuiltIn::kBundleName, fmt::format("Language/Local_{}", language.name), std::move(builtIn)));
}

}  // namespace

LanguageFiles GatherLanguageFiles(const std::vector<Unit>& sources, Errors& errors) {
  std::vector<Table> tables;
  for (const Language& language : kLanguages) {
    tables.push_back(Collect(language, sources, errors));
  }
  // Relies on English being first in `kLanguages`. The reference stays valid because `tables` no
  // longer grows from here on.
  const Table& english = tables.front();
  LanguageFiles files;
  for (size_t index = 0; index < kLanguages.size(); ++index) {
    for (const auto& [key, text] : tables[index]) {
      CheckTranslation(*text.row, english, errors);
    }
    AddLanguage(kLanguages[index], tables[index], english, files);
  }
  CheckEveryLanguageHas(english, tables, errors);
  return files;
}

}  // namespace lh::bake
