/*
 * Opens the out-of-moves window in a booted shell and reads its buttons and texts. One case checks
 * the first offer; the other removes the gift's shop item and follows a tap on its buy button to
 * the error message. The settings and the gift flag must be arranged before ShowOffer.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/localization_manager.h"
#include "level_ui/ui_add_step.h"
#include "platform/store/prefs.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/window_test.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {
namespace {

/// The out-of-moves window over no level, as the shop's catalogue and the gift flag leave it.
class AddStepWindowTest : public ShellWindowTest {
 protected:
  AddStepWindowTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    LoadBundle("ui/ui_game");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
  }

  // The settings are static on the app, and one test erases a shop item from them, so they must
  // not reach the next test.
  ~AddStepWindowTest() override { LumenhalleApp::SettingData.reset(); }

  Ref<UIAddStep> ShowOffer() {
    const Ref<UIAddStep> window = Window<UIAddStep>();
    CurrentState().UI.Pop<UIAddStep>();
    Settle();
    return window;
  }
};

TEST_F(AddStepWindowTest, TheFirstOfferIsFiveMovesForNinetyBesideTheWheel) {
  const Ref<UIAddStep> window = ShowOffer();
  EXPECT_TRUE(Shows(window, "Add5StepBtn"));
  EXPECT_FALSE(Shows(window, "ExtraBtn"));
  EXPECT_EQ(TextOf(window, "AddStepText"), "90");
  EXPECT_EQ(TextOf(window, "AddStepDrawCount"), "40");
  EXPECT_FALSE(Shows(window, "Add5StepAdsBtn"));
  EXPECT_FALSE(Shows(window, "BackToStepLimitBtn"));
}

TEST_F(AddStepWindowTest, AGiftThatTheCatalogueLacksSaysSoInsteadOfLeavingItsButtonDead) {
  std::erase_if(LumenhalleApp::SettingData->Record(purchaseSetting).ShopItems,
                [](const PurchaseSetting::ShopItem& item) { return item.shopItemId == 14; });
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::SetInt("FirebaseFlagCloudSwitchAddStepGift", 1);
  DB::SetInt("BeginnerGift", 0);
  // The gift is worked out from the flag and the purchase record, so both are written first. The
  // assert then confirms that it is on offer before its button is looked for.
  GlobalVars::DetectAddStepGift();
  ASSERT_TRUE(GlobalVars::CanBuyAddStepGift());
  const Ref<UIAddStep> window = ShowOffer();
  const Ref<Node> buy = window->transform->Find("BG_Cost");
  ASSERT_TRUE(buy);
  ASSERT_TRUE(Tap(buy));
  Settle();
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("shop item 14"), std::string::npos);
  const Ref<UIMessageBox> box = Window<UIMessageBox>();
  EXPECT_TRUE(box->Activite());
  EXPECT_EQ(TextOf(box, "TextTips"), LocalizationManager::GetLocalizationStr("Purchase_Tip_Error"));
  // The failed purchase leaves the offer open behind the message, and no purchase source stays
  // set.
  EXPECT_TRUE(window->Activite());
  EXPECT_EQ(GlobalVars::PurchaseSource, "");
}

}  // namespace
}  // namespace lh
