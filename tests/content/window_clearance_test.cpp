// Every window that the game registers, opened in the real game in each language at three shapes of screen, keeps its
// words clear of what stands beside them and of their ground's edge, and a pop-up hides the words of the windows below
// it. The windows come from the game's own list, so that a new one is looked at without being named here; a window
// that does not open bare in the home says where it opens, and what it needs there, in a row of a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "content/game_at_shape.h"
#include "drive/arguments.h"
#include "drive/commands.h"
#include "framework/game_windows.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/ui/window_types.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

/// Where a window is opened, in the order that one game passes them. The out-of-moves offer is only ever shown in a
/// level whose moves ran out, where the level has put its side panels away.
enum class Place { Title, Home, Level, OutOfMoves };

/// The lines that bring the game from the place before to each place, in the order of `Place`: a player at level 40
/// of the level list, with the piggy bank's first level and no booster left, and the ads' offers off; then the last
/// move of the level played, which brings the offer of more moves up.
constexpr std::string_view kToTitle[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchMenuMode_Android 1",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 40",
    "set PiggyLevel 1",
    "set UserItemData {\"m_normalItems\": []}",
    "boot",
};
constexpr std::string_view kToHome[] = {"tap UILogin/ButtonPlay", "await UIMenuMode", "run 2"};
constexpr std::string_view kToLevel[] = {"level 12", "run 1"};
constexpr std::string_view kToOutOfMoves[] = {"steps 1", "play 1", "await UIAddStep"};
constexpr std::span<const std::string_view> kWays[] = {kToTitle, kToHome, kToLevel, kToOutOfMoves};

/// How long a window is given to open before it is looked at.
constexpr double kOpeningSeconds = 1;

/// A window that does not open bare in the home: where it opens, the lines that set it up there, those that open it
/// where a bare `pop` does not, and how long it takes to open where it hides again by itself soon after.
struct Opening {
  std::string_view window;
  Place place;
  std::span<const std::string_view> before = {};
  std::span<const std::string_view> opens = {};
  double seconds = kOpeningSeconds;
};

/// The purchase window of a booster opens from the level's right panel, which offers one when none is left.
constexpr std::string_view kBuyBooster[] = {"tap UIGameRight/InGameItem3"};
/// The shop opens from the counters, which name where the player came to buy from.
constexpr std::string_view kShopFromTheCounters[] = {"tap HUD/ButtonMoney"};
/// The rating's bundle is loaded only once the stars are due.
constexpr std::string_view kRatingBundle[] = {"bundle ui/ui_rateus"};
/// The endless chain's bundle comes with the rooms' home.
constexpr std::string_view kEndlessBundle[] = {"bundle ui/ui_endlessreward"};
/// The surprise chest flies from a level's board, from its bundle while its event cannot run.
constexpr std::string_view kChestBundle[] = {"bundle ui/ui_suprisechest"};
/// The quests' card is shown without a task that moved, so it shows the first one and says so in the log.
constexpr std::string_view kNoTaskMoved[] = {"allow \"PreShow时m_taskIndex有错值:-1\""};
/// The quests' card shows for a second.
constexpr double kQuestCardSeconds = 0.5;

const Opening kOpenings[] = {
    {"UILogin", Place::Title},
    {"UILoginB", Place::Title},
    {"UILoginFacebook", Place::Title},
    {"UIAddStep", Place::OutOfMoves},
    {"UIAddStepDraw", Place::OutOfMoves},
    {"UIBackGroundSelector", Place::Level},
    {"UIBuyItem", Place::Level, {}, kBuyBooster},
    {"UICurtain", Place::Level},
    {"UIGameLeft", Place::Level},
    {"UIGameRight", Place::Level},
    {"UIGameWin", Place::Level},
    {"UIGiveUp", Place::Level},
    {"UILevelPassEffect", Place::Level},
    {"UIPiggyGame", Place::Level},
    {"UIQuickEnd", Place::Level},
    {"UIStageTarget", Place::Level},
    {"UIStepLimit", Place::Level},
    {"UISupriseChest", Place::Level, kChestBundle},
    {"UIEndlessRewards", Place::Home, kEndlessBundle},
    {"UIQuestProgress", Place::Home, kNoTaskMoved, {}, kQuestCardSeconds},
    {"UIRateUs", Place::Home, kRatingBundle},
    {"UIShop", Place::Home, {}, kShopFromTheCounters},
};

/// The windows that a player never sees: the developer's tools.
constexpr std::string_view kNotThePlayers[] = {"UIDevelop"};

/// A registered window, and how it is opened.
struct Sweep {
  std::string window;
  Opening opening;
};

Opening OpeningOf(std::string_view window) {
  const auto found = std::ranges::find(kOpenings, window, &Opening::window);
  return found == std::end(kOpenings) ? Opening{window, Place::Home} : *found;
}

/// The registered windows of those names, or every one that a player can see, with where each opens, in the order of
/// their places.
std::vector<Sweep> WindowsToSweep(const std::set<std::string>& only = {}) {
  RegisterGameWindows();
  std::vector<Sweep> sweeps;
  for (const std::string& name : WindowTypes::Names()) {
    const bool wanted =
        only.empty() ? std::ranges::find(kNotThePlayers, name) == std::end(kNotThePlayers) : only.contains(name);
    if (wanted) {
      sweeps.push_back({name, OpeningOf(name)});
    }
  }
  std::ranges::stable_sort(sweeps, {}, [](const Sweep& sweep) { return sweep.opening.place; });
  return sweeps;
}

/// Closes whatever pop-ups stand open, so that the way to the next place is free.
void CloseEveryPopUp(drive::Run& run) {
  UIWindowManager& windows = *UIWindowManager::Instance;
  windows.ClearWindowStack();
  windows.ClosePop();
  run.For(1);
}

/// Loads the bundles of every live event, as the home does for those that are on, so that their windows open.
void LoadEveryEventsBundles(drive::Run& run) {
  for (const LiveEvent& event : LiveEvents()) {
    for (const LiveEvent::Bundle& bundle : event.bundles) {
      drive::Perform(run, "bundle " + std::string(bundle.name));
    }
  }
}

bool IsShown(const std::string& name) {
  const Ref<UIWindow> window = UIWindowManager::Instance->Get(name);
  return window && window->State == UIWindowState::Show && window->transform && window->transform->IsActive();
}

/// Lets the errors that a window logged as it failed to open go with that window's fault.
void ForgetLoggedErrors(drive::Run& run) {
  try {
    run.ThrowLoggedError();
  } catch (const drive::CommandError&) {
  }
}

/// Opens the window where it stands, as its row says or by a bare `pop`, unless it is shown already. A window that the
/// place shows already, such as a panel beside the board, is looked at with the pop-ups of the windows before it
/// closed, as the player sees it whichever ran before: under their dimmer its rims read too faintly to find its words
/// at them.
void Open(drive::Run& run, const std::string& name, const Opening& opening) {
  if (IsShown(name) && UIWindowManager::Instance->CurrentPop() != UIWindowManager::Instance->Get(name)) {
    CloseEveryPopUp(run);
  }
  for (const std::string_view line : opening.before) {
    drive::Perform(run, line);
  }
  if (!opening.opens.empty()) {
    CloseEveryPopUp(run);
  }
  for (const std::string_view line : opening.opens) {
    drive::Perform(run, line);
  }
  if (!IsShown(name)) {
    drive::Perform(run, "pop " + name);
  }
  run.For(opening.seconds);
}

/// Opens the window and looks at it, naming it in each fault.
std::vector<std::string> FaultsOfWindow(drive::Run& run, const std::string& name, const Opening& opening) {
  try {
    Open(run, name, opening);
  } catch (const std::exception& error) {
    ForgetLoggedErrors(run);
    return {name + " does not open: " + error.what()};
  }
  if (!IsShown(name)) {
    return {name + " is not shown once opened"};
  }
  std::vector<std::string> faults = ClearanceFaultsOf(UIWindowManager::Instance->Get(name));
  for (std::string& fault : faults) {
    fault = name + ": " + fault;
  }
  return faults;
}

/// A letter waits in the player's language, so that the letters' window has one to show.
void SendALetter(drive::Run& run, const Language& language) {
  drive::Perform(run, std::string("flag CloudMail_") + language.name +
                          R"( "{\"id\": \"m0\", \"type\": 2, \"title\": \"Hello\", \"content\": \"Thank you!\", )"
                          R"(\"rewards\": [{\"type\": 0, \"count\": 20}]}")");
}

/// Opens the windows in each place in turn, and gives what the looks found.
std::vector<std::string> SweepFaults(drive::Run& run, const Language& language, const std::vector<Sweep>& windows) {
  SendALetter(run, language);
  std::vector<std::string> faults;
  int reached = -1;
  for (const auto& [name, opening] : windows) {
    while (reached < static_cast<int>(opening.place)) {
      if (reached >= 0) {
        CloseEveryPopUp(run);
      }
      ++reached;
      for (const std::string_view line : kWays[reached]) {
        drive::Perform(run, line);
      }
      if (static_cast<Place>(reached) == Place::Home) {
        LoadEveryEventsBundles(run);
      }
    }
    for (std::string& fault : FaultsOfWindow(run, name, opening)) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

/// Where the sweep found words crowded that are not mended yet: a line each, the window and the words' path, any
/// number in it written "#" so that a line stands for every row of a list.
const std::filesystem::path kOpenFaults =
    std::filesystem::path(LUMENHALL_CONTENT_SOURCES).parent_path() / "tests/content/open_clearance_faults.txt";

/// The window and the path of the words that a fault names, numbers written "#": "UIShop UIShop/GoldItem#/Price".
std::string OpenFaultOf(const std::string& fault) {
  static const std::regex named(R"(^(\w+): (\S+) (crowds|shows through) )");
  static const std::regex number(R"(\d+)");
  std::smatch match;
  return std::regex_search(fault, match, named) ? std::regex_replace(match[1].str() + " " + match[2].str(), number, "#")
                                                : std::string();
}

std::set<std::string> OpenFaults() {
  std::set<std::string> open;
  for (const std::string& line : Split(ReadFile(kOpenFaults).value(), '\n', EmptyPieces::Drop)) {
    if (!line.starts_with("#")) {
      open.insert(line);
    }
  }
  return open;
}

/// The faults of the sweep but those listed as not mended yet.
std::vector<std::string> NewFaults(const std::vector<std::string>& faults) {
  const std::set<std::string> open = OpenFaults();
  std::vector<std::string> fresh;
  std::ranges::copy_if(faults, std::back_inserter(fresh),
                       [&](const std::string& fault) { return !open.contains(OpenFaultOf(fault)); });
  return fresh;
}

class WindowClearanceTest : public testing::TestWithParam<std::tuple<Language, IVec2>> {};

TEST_P(WindowClearanceTest, KeepsTheWordsOfEveryWindowClear) {
  const auto& [language, shape] = GetParam();
  std::vector<std::string> faults;
  PlayAtShape(shape, language, {},
              [&](drive::Run& run) { faults = NewFaults(SweepFaults(run, language, WindowsToSweep())); });
  for (const std::string& fault : faults) {
    ADD_FAILURE() << fault;
  }
}

// The not-enough-coins window set its Play button over the second line of its message in the languages of long words,
// and the club's links stood on its panel's rim, in every edition.
class EditionClearanceTest : public testing::TestWithParam<std::tuple<std::string, Language, IVec2>> {};

TEST_P(EditionClearanceTest, KeepsTheWordsOfTheCoinsAndClubWindowsClear) {
  const auto& [edition, language, shape] = GetParam();
  std::vector<std::string> faults;
  PlayAtShape(shape, language, edition, [&](drive::Run& run) {
    faults = SweepFaults(run, language, WindowsToSweep({"UINotEnoughCoins", "UISubscription"}));
  });
  for (const std::string& fault : NewFaults(faults)) {
    ADD_FAILURE() << fault;
  }
}

TEST(OpenClearanceFaultsTest, AFaultIsListedByItsWindowAndItsWordsWithTheirNumbersLeftOut) {
  EXPECT_EQ(OpenFaultOf("UIShop: UIShop/GoldItem12/Price crowds the edge of UIShop/GoldItem12"),
            "UIShop UIShop/GoldItem#/Price");
  EXPECT_EQ(OpenFaultOf("UIStage: UIMenuMode/Board/Level35/Message shows through UIStage"),
            "UIStage UIMenuMode/Board/Level#/Message");
  EXPECT_EQ(OpenFaultOf("UIMail does not open: waited 60 s for UIMail"), "");
}

// The sweep closes each place's pop-ups without their buttons. The purchase window of a booster hid the level's panels
// as it opened and gave them back only through its own buttons, so every window of the level looked at after it was
// looked at over a level without its panels: the left panel opened again as a pop-up under the dimmer, which hid how
// close its words came to their plate.
TEST(WindowClearanceSweepTest, APurchaseWindowClosedWithTheOthersGivesTheLevelItsPanelsBack) {
  PlayAtShape(kShapes[0], {}, {}, [](drive::Run& run) {
    for (const std::span<const std::string_view> way : {kWays[0], kWays[2]}) {
      for (const std::string_view line : way) {
        drive::Perform(run, line);
      }
    }
    for (const std::string_view line : kBuyBooster) {
      drive::Perform(run, line);
    }
    run.For(kOpeningSeconds);
    ASSERT_TRUE(IsShown("UIBuyItem"));
    CloseEveryPopUp(run);
    run.For(kOpeningSeconds);
    EXPECT_TRUE(IsShown("UIGameLeft"));
    EXPECT_TRUE(IsShown("UIGameRight"));
  });
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Language, IVec2>>& info) {
  const auto& [language, shape] = info.param;
  return std::string(language.name) + "_" + NameOf(shape);
}

std::string EditionCaseName(const testing::TestParamInfo<std::tuple<std::string, Language, IVec2>>& info) {
  const auto& [edition, language, shape] = info.param;
  return edition + "_" + language.name + "_" + NameOf(shape);
}

// What the sanitizer looks for does not change with the shape of the screen, so its run sweeps one.
#if defined(__SANITIZE_ADDRESS__)
const std::vector<IVec2> kSweptShapes = {kShapes[0]};
#else
const std::vector<IVec2> kSweptShapes(std::begin(kShapes), std::end(kShapes));
#endif

INSTANTIATE_TEST_SUITE_P(Languages, WindowClearanceTest,
                         testing::Combine(testing::ValuesIn(kLanguages), testing::ValuesIn(kSweptShapes)), CaseName);

INSTANTIATE_TEST_SUITE_P(Editions, EditionClearanceTest,
                         testing::Combine(testing::Values("Starloft", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5",
                                                          "Skin6", "Skin7"),
                                          testing::Values(kLanguages[5], kLanguages[3]), testing::ValuesIn(kShapes)),
                         EditionCaseName);

}  // namespace
}  // namespace lh
