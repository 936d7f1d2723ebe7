#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>

#include "framework/game_windows.h"
#include "framework/ui/window_types.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

/// The languages in the order of their numbers in the store, named as the language window's buttons name them.
constexpr std::array<std::string_view, 10> kLanguages = {
    "English", "ChineseSimplified",  "Japanese",   "Russian", "French",
    "German",  "ChineseTraditional", "Portuguese", "Spanish", "Korean"};

const fs::path kContent = LUMENHALL_CONTENT_SOURCES;

/// The windows whose layouts hold texts that follow the language, from the layout sources.
std::set<std::string> WindowsWithWords(const fs::path& content) {
  constexpr std::string_view kOpening = "<window name=\"";
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".layout") {
      continue;
    }
    const std::string text = ReadFile(entry.path()).value();
    for (size_t start = text.find(kOpening); start != text.npos; start = text.find(kOpening, start + 1)) {
      const size_t nameStart = start + kOpening.size();
      const std::string_view window = std::string_view(text).substr(start, text.find("</window>", start) - start);
      if (window.find(" key=\"") != window.npos) {
        names.insert(text.substr(nameStart, text.find('"', nameStart) - nameStart));
      }
    }
  }
  return names;
}

using Shown = std::array<std::set<std::string>, kLanguages.size()>;

/// The language that a line switches to, or -1.
int LanguageSetBy(const std::string& line) {
  static const std::regex stored(R"(^set UserLanguage (\d+))");
  static const std::regex tapped(R"(^tap UIChangeLanguage/Language(\w+))");
  std::smatch match;
  if (std::regex_search(line, match, stored)) {
    return std::stoi(match[1]);
  }
  if (std::regex_search(line, match, tapped)) {
    const auto found = std::ranges::find(kLanguages, match[1].str());
    return found == kLanguages.end() ? -1 : static_cast<int>(found - kLanguages.begin());
  }
  return -1;
}

/// Which windows a scenario shows in each language: those that it pops, awaits, taps or reads a text of.
void AddShownWindows(const std::string& scenario, Shown& shown) {
  static const std::regex command(R"(^(?:pop|await|tap|expect text|get text) (UI\w+))");
  int language = -1;
  for (const std::string& line : Split(scenario, '\n', EmptyPieces::Drop)) {
    // The language window's button is tapped in the language that it leaves.
    std::smatch match;
    if (language >= 0 && language < std::ssize(kLanguages) && std::regex_search(line, match, command)) {
      shown[language].insert(match[1]);
    }
    language = LanguageSetBy(line) >= 0 ? LanguageSetBy(line) : language;
  }
}

Shown ShownByTheLanguageScenarios() {
  Shown shown;
  for (const fs::directory_entry& entry : fs::directory_iterator(kContent.parent_path() / "tests/scenarios")) {
    if (entry.path().stem().string().ends_with("languages")) {
      AddShownWindows(ReadFile(entry.path()).value(), shown);
    }
  }
  return shown;
}

// A new window with words needs a scenario that shows it in every language, so that no text of it overflows or
// lacks a glyph; nothing else would say so.
TEST(LanguagesTest, TheLanguageScenariosShowEveryRegisteredWindowWithWordsInEveryLanguage) {
  RegisterGameWindows();
  const std::set<std::string> withWords = WindowsWithWords(kContent);
  const Shown shown = ShownByTheLanguageScenarios();
  for (const std::string& name : WindowTypes::Names()) {
    if (!withWords.contains(name)) {
      continue;
    }
    for (size_t language = 0; language < kLanguages.size(); ++language) {
      EXPECT_TRUE(shown[language].contains(name))
          << name << " is not shown in " << kLanguages[language] << " by any tests/scenarios/*languages.txt";
    }
  }
}

TEST(LanguagesTest, AWindowIsFoundByTheLanguageThatALineSwitchesTo) {
  Shown shown;
  AddShownWindows(
      "pop UIShop\nset UserLanguage 3\npop UIShop\ntap UIChangeLanguage/LanguageKorean\nawait UIStage\n"
      "tap UIStage/StartBtn\n",
      shown);
  EXPECT_THAT(shown[0], testing::IsEmpty());
  EXPECT_THAT(shown[3], testing::ElementsAre("UIChangeLanguage", "UIShop"));
  EXPECT_THAT(shown[9], testing::ElementsAre("UIStage"));
}

TEST(LanguagesTest, OnlyAWindowWhoseLayoutNamesATextKeyHasWords) {
  const TempFolder folder;
  WriteFileAtomically(folder.Path() / "shop/shop.layout", R"(<window name="UIShop">
  <dialog key="shop_title"/>
</window>
<window name="UIMask"><dimmer/></window>
<window name="UIDevelop"><label text="No tools"/></window>)");
  EXPECT_THAT(WindowsWithWords(folder.Path()), testing::ElementsAre("UIShop"));
}

}  // namespace
}  // namespace lh
