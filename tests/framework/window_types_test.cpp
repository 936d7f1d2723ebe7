/*
 * Scans the game's headers for window classes and checks that each one found is registered under
 * its name. WindowClasses reads the class declarations as text with a regular expression, records
 * each class with its base, and follows the bases up to UIWindow. One test compares its result
 * with WindowTypes::Names(), which is read after RegisterGameWindows() has run. The other runs the
 * same scan over a small header in a temporary folder, which pins down what counts as a window.
 */
#include "framework/ui/window_types.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "framework/game_windows.h"
#include "platform/core/files.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(LUMENHALL_CONTENT_SOURCES).parent_path() / "src";

/// The final classes of the headers below `sources` that derive from `UIWindow`, by way of any of their bases.
std::set<std::string> WindowClasses(const fs::path& sources) {
  // Only declarations written with single spaces on one line match, and only the first base is
  // captured. Group 2 takes part in the match just when the class is final.
  static const std::regex declared(R"(class (\w+)( final)? : public (\w+))");
  std::map<std::string, std::string> bases;
  std::set<std::string> finals;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
    if (entry.path().extension() != ".h") {
      continue;
    }
    const std::string text = ReadFile(entry.path()).value();
    for (std::sregex_iterator found(text.begin(), text.end(), declared); found != std::sregex_iterator(); ++found) {
      // Classes that are not final are recorded too, since they are the links between a final
      // class and UIWindow.
      bases[(*found)[1]] = (*found)[3];
      if ((*found)[2].matched) {
        finals.insert((*found)[1]);
      }
    }
  }
  std::set<std::string> windows;
  for (const std::string& name : finals) {
    std::string base = bases[name];
    // UIWinterBags starts at UIGiftBags and reaches UIWindow after one step, while Tracked has no
    // recorded base and ends the walk at once. The bound of eight steps also ends a walk whose
    // bases form a circle.
    for (int depth = 0; depth < 8 && base != "UIWindow" && bases.contains(base); ++depth) {
      base = bases[base];
    }
    if (base == "UIWindow") {
      windows.insert(name);
    }
  }
  return windows;
}

// Registering is all that a new window asks for beyond its class and layout; this says when it was forgotten.
TEST(WindowTypesTest, EveryWindowClassOfTheGameIsRegistered) {
  RegisterGameWindows();
  const std::vector<std::string> names = WindowTypes::Names();
  const std::set<std::string> registered(names.begin(), names.end());
  for (const std::string& name : WindowClasses(kSources)) {
    EXPECT_TRUE(registered.contains(name))
        << name << " is registered nowhere: a live event's window goes in its entry's `windows` (its folder's "
        << "_event.cpp), any other in RegisterGameWindows in src/framework/game_windows.cpp";
  }
}

TEST(WindowTypesTest, AWindowClassIsOneThatDerivesFromUIWindowAndIsFinal) {
  const TempFolder folder;
  WriteFileAtomically(folder.Path() / "a.h", R"(class UIGiftBags : public UIWindow {};
class UIWinterBags final : public UIGiftBags {};
class UIThanks final : public UIWindow {};
class UIMainLoading final : public Tracked {};)");
  EXPECT_THAT(WindowClasses(folder.Path()), testing::ElementsAre("UIThanks", "UIWinterBags"));
}

}  // namespace
}  // namespace lh
