#include "framework/framework_test.h"
#include "framework/localization/localization_manager.h"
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
    LocalizationManager::SetCurLanguage(language);
    LocalizationManager::LoadLanguageBundle({}, [this](const IBundleRequestState&) { ++completions; });
  }

  static Ref<Text> MakeText(const std::string& key) {
    const Ref<Node> node = Node::Create("Label");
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
  Choose(GameLanguage::French);
  ASSERT_TRUE(RunUntil([this] { return completions == 2; }));
  EXPECT_EQ(text->GetText(), "Annuler");
  ASSERT_TRUE(GameBundleManager::HasLoaded("language/lang_en"));

  Choose(GameLanguage::English);

  EXPECT_EQ(completions, 3);
  EXPECT_EQ(text->GetText(), "Cancel");
}

TEST_F(LocalizationTest, AnUnknownKeyIsLoggedAndShown) {
  EXPECT_EQ(LocalizationManager::GetLocalizationStr(" nothing "), "nothing");
  EXPECT_EQ(LocalizationManager::GetLocalizationStr("  "), "");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not find key:nothing in English.txt")));
}

TEST_F(LocalizationTest, AnOptionalDeviceLanguageIsFollowedOnceAndOnlyWhileOpen) {
  Device::SetFacts({.language = SystemLanguage::Korean});
  LocalizationManager::FixCurLanguage(true);
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::Korean);

  LocalizationManager::FixCurLanguage(false);
  LocalizationManager::FixCurLanguage(true);
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::English);
  EXPECT_EQ(LocalizationManager::LastLanguage, GameLanguage::English);
}

}  // namespace
}  // namespace lh
