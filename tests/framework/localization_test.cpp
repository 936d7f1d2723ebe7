/*
 * Checks that texts, fonts and dates follow the chosen language while its bundle loads over
 * several frames. The fixture boots with English loaded; a test then chooses a language, runs
 * frames until the completion counter moves, and looks at labels, loaded bundles and logged
 * errors.
 */
#include <set>

#include "framework/framework_test.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_date.h"
#include "framework/localization/ui_localization.h"
#include "platform/device/device.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LocalizationTest : public FrameworkTest {
 protected:
  LocalizationTest() { Boot(); }

  void Choose(GameLanguage language) {
    // The language is set before its bundle is asked for, as the load takes no language of its
    // own. The counter lets a test tell a finished load from a pending one.
    LocalizationManager::SetCurLanguage(language);
    LocalizationManager::LoadLanguageBundle({}, [this](const IBundleRequestState&) { ++completions; });
  }

  static Ref<Text> MakeText(const std::string& key) {
    const Ref<Node> node = Node::Create("Label");
    // Built while inactive, so that the components wake only once the key is set and the Text is
    // beside them. Woken as it was added, UILocalization would have neither.
    node->SetActive(false);
    node->Add<UILocalization>()->key = key;
    const Ref<Text> text = node->Add<Text>();
    text->SetMayOverflow(true);
    node->SetActive(true);
    return text;
  }

  int completions = 0;
};

TEST_F(LocalizationTest, TextsAndFontsFollowTheLanguageAndTheOldBundleGoes) {
  const Ref<Text> text = MakeText(" common_cancel ");
  // A label destroyed before the change must not be reached for when the others are rewritten. The
  // key above has spaces around it, which the lookup trims.
  MakeText("common_cancel")->GetNode()->DestroyNow();
  EXPECT_EQ(text->GetText(), "Cancel");

  Choose(GameLanguage::Russian);
  ASSERT_TRUE(RunUntil([this] { return completions == 1; }));

  EXPECT_EQ(text->GetText(), "Отмена");
  EXPECT_EQ(text->GetFont()->Name(), "Font_RU");
  EXPECT_FALSE(GameBundleManager::HasLoaded("language/lang_en"));
}

TEST_F(LocalizationTest, ALanguageLeftLoadedByQuickChangesCanBeChosenAgain) {
  const Ref<Text> text = MakeText("common_cancel");
  Choose(GameLanguage::Russian);
  // Chosen before the Russian bundle has arrived. Both requests still report, the last choice
  // wins, and the English bundle stays loaded.
  Choose(GameLanguage::French);
  ASSERT_TRUE(RunUntil([this] { return completions == 2; }));
  EXPECT_EQ(text->GetText(), "Annuler");
  ASSERT_TRUE(GameBundleManager::HasLoaded("language/lang_en"));

  Choose(GameLanguage::English);

  // No frame has run since the choice: a bundle that is already loaded completes within the call.
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(text->GetText(), "Cancel");
}

TEST_F(LocalizationTest, AnUnknownKeyIsLoggedAndShown) {
  EXPECT_EQ(LocalizationManager::GetLocalizationStr(" nothing "), "nothing");
  EXPECT_EQ(LocalizationManager::GetLocalizationStr("  "), "");
  // The blank key gives an empty text and logs nothing, so the unknown key accounts for the single
  // error.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not find key:nothing in English.txt")));
}

TEST_F(LocalizationTest, AnOptionalDeviceLanguageIsFollowedOnceAndOnlyWhileOpen) {
  Device::SetFacts({.language = SystemLanguage::Korean});
  LocalizationManager::FixCurLanguage(true);
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::Korean);

  LocalizationManager::FixCurLanguage(false);
  // The device still says Korean, but it was followed once already, so opening the option again
  // leaves the language at English.
  LocalizationManager::FixCurLanguage(true);
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::English);
  EXPECT_EQ(LocalizationManager::LastLanguage, GameLanguage::English);
}

TEST_F(LocalizationTest, ADayIsWrittenWithTheMonthsNameOfEachLanguage) {
  struct Case {
    GameLanguage language;
    const char* fifthOfSeptember;
  };
  const Case cases[] = {
      {GameLanguage::English, "Sep 05"},
      {GameLanguage::ChineseSimplified, "9月5日"},
      {GameLanguage::Japanese, "9月5日"},
      {GameLanguage::Russian, "5 сентября"},
      {GameLanguage::French, "5 septembre"},
      {GameLanguage::German, "5. September"},
      {GameLanguage::ChineseTraditional, "9月5日"},
      {GameLanguage::Portuguese, "5 de setembro"},
      {GameLanguage::Spanish, "5 de septiembre"},
      {GameLanguage::Korean, "9월 5일"},
  };
  constexpr int kMonthsPerYear = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.language));
    // The counter runs on through the cases and may move during Choose itself, as for a language
    // already loaded, so its value has to be noted beforehand.
    const int before = completions;
    Choose(c.language);
    ASSERT_TRUE(RunUntil([&] { return completions > before; }));
    EXPECT_EQ(LocalizedDayAndMonth(DateTime(2026, 9, 5)), c.fifthOfSeptember);
    // Every month has its own name, so that none stands in for another or is missing.
    std::set<std::string> days;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
      // The 28th exists in every month, February included. With the day and year fixed, two equal
      // strings can only mean two equal month names.
      days.insert(LocalizedDayAndMonth(DateTime(2026, month, 28)));
    }
    EXPECT_EQ(days.size(), kMonthsPerYear);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace lh
