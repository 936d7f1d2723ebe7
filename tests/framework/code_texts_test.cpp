/*
 * Compares the text keys written in the source code with the English keys of the content tables,
 * so that a call for a text that doesn't exist fails here. KeysAskedFor reads all C++ files below
 * a folder and collects the keys with a regular expression, and EnglishKeys supplies the other
 * side. The second test tries both on small files of its own, since the first would also pass if
 * no keys were found.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = LUMENHALL_CONTENT_SOURCES;

/// The keys that the code asks for by a whole literal; a key made up at run time ("Des_" + name) is not among them.
std::set<std::string> KeysAskedFor(const fs::path& sources) {
  // The closing bracket must follow the quote directly. This leaves out composed keys, but also
  // calls with further arguments.
  static const std::regex asked(R"re((?:Localized|GetLocalizationStr|ShowHomeToast)\("(\w+)"\))re");
  std::set<std::string> keys;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") {
      continue;
    }
    // Must stay a named variable: the iterator below points into this text and to the expression
    // above while it runs.
    const std::string text = ReadFile(entry.path()).value();
    for (std::sregex_iterator found(text.begin(), text.end(), asked); found != std::sregex_iterator(); ++found) {
      keys.insert((*found)[1]);
    }
  }
  return keys;
}

TEST(CodeTextsTest, EveryTextThatTheCodeAsksForIsInTheTables) {
  const std::set<std::string> english = EnglishKeys(kContent);
  // The sources are expected next to the content folder, under the same parent.
  for (const std::string& key : KeysAskedFor(kContent.parent_path() / "src")) {
    EXPECT_TRUE(english.contains(key)) << "the code asks for the text " << key << ", which no language has";
  }
}

TEST(CodeTextsTest, FindsTheWholeKeysOfTheCodeAndTheEnglishOnesOfTheTables) {
  const TempFolder folder;
  // The middle call has a composed key and mustn't be collected. The French key in the table
  // mustn't count as an English one.
  WriteFileAtomically(folder.Path() / "src/a.cpp",
                      "Localized(\"Tip_A\");\nGetLocalizationStr(\"Des_\" + name);\nShowHomeToast(\"Tip_B\")");
  WriteFileAtomically(folder.Path() / "content/a.text", "[en]\nTip_A = A\n[fr]\nTip_C = C\n");
  EXPECT_THAT(KeysAskedFor(folder.Path() / "src"), testing::ElementsAre("Tip_A", "Tip_B"));
  EXPECT_THAT(EnglishKeys(folder.Path() / "content"), testing::ElementsAre("Tip_A"));
}

}  // namespace
}  // namespace lh
