/*
 * Follows the rating window through its two steps: first the stars, then, for five stars, the way
 * to the store some levels later. What ties the steps together is stored data: the win count and
 * stage of the local user, and the keys RateStar, FirstRateStage and RatedUser.
 * GlobalVars::DetectPopRateUs turns that data into the flags that say which step is due, so it has
 * to run before the window is opened.
 */
#include "home_ui/ui_rate_us.h"

#include <string>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "home_ui/ui_new_item.h"
#include "platform/device/device.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

constexpr int kStage = 30;

/// The rating window as the home queues it, with the switches of the shipped settings.
class RateUsTest : public ShellWindowTest {
 protected:
  RateUsTest() {
    Boot();
    LoadBundle("ui/ui_rateus");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
    LocalUser::Current().AddMoney(0, "Test");  // reads the starting balances
    LocalUser::Current().AvailabeStage = kStage;
  }

  /// After five wins in a row the stars are asked for.
  Ref<UIRateUs> OpenFirstStep() {
    LocalUser::Current().passOnceTimeCount = 5;
    return OpenAsDetected();
  }

  // Detection comes first because the window shows the board of the step found due; Settle then
  // lets the opening finish before anything is read or pressed.
  Ref<UIRateUs> OpenAsDetected() {
    GlobalVars::DetectPopRateUs();
    const Ref<UIRateUs> window = CurrentState().UI.Pop<UIRateUs>();
    Settle();
    return window;
  }

  // Gives one character per star, from Star0 up: * for a full one, . for an empty one and ? for
  // any other sprite, so a wrong picture shows in the failure text.
  static std::string Stars(const Ref<UIRateUs>& window) {
    std::string stars;
    for (int i = 0; i < UIRateUs::kStarCount; ++i) {
      const std::string& sprite = window->Find<Image>("Star" + std::to_string(i))->GetSprite()->Name();
      stars += sprite == "a_rate_star" ? "*" : sprite == "a_rate_star_empty" ? "." : "?";
    }
    return stars;
  }

  // Detects anew on each call, so the answer follows the data as it is now and not the flags left
  // by the last opening.
  static bool IsDue() {
    GlobalVars::DetectPopRateUs();
    return GlobalVars::NeedPopRateUsFirst() || GlobalVars::NeedPopRateUsSecond();
  }

  // Members are made before the constructor's body runs, so both managers exist by the time Boot
  // is called.
  GameUserItemManager m_items;
  GameRewardManager m_rewards;
};

TEST_F(RateUsTest, StarsMustBeChosenAndFewerThanFiveEndTheAsking) {
  const Ref<UIRateUs> window = OpenFirstStep();
  EXPECT_TRUE(Shows(window, "FirstBoard"));
  EXPECT_FALSE(Shows(window, "SecondBoard"));
  EXPECT_FALSE(Shows(window, "CloseBtn1"));
  EXPECT_EQ(TextOf(window, "StarCount"), "0/5");
  EXPECT_EQ(Stars(window), ".....");
  // With no star chosen, the rate button is disabled and drawn in half grey.
  EXPECT_FALSE(window->Find<Button>("RateBtn1")->IsInteractable());
  EXPECT_EQ(window->Find<Image>("RateBtn1")->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));

  // Stars are numbered from 0, so Star3 is the fourth and gives 4/5.
  Press(window, "Star3");
  Settle();
  EXPECT_EQ(TextOf(window, "StarCount"), "4/5");
  EXPECT_EQ(Stars(window), "****.");
  // A lower star takes back the ones above it.
  Press(window, "Star1");
  Settle();
  EXPECT_EQ(Stars(window), "**...");
  Press(window, "Star3");
  Settle();
  EXPECT_TRUE(window->Find<Button>("RateBtn1")->IsInteractable());
  Press(window, "RateBtn1");
  Settle();
  EXPECT_FALSE(window->Activite());
  EXPECT_EQ(DB::GetInt("RateStar"), 4);
  // RatedUser ends the asking for good; no stage is kept, as there is no second step to wait for.
  EXPECT_EQ(DB::GetInt("RatedUser"), 1);
  EXPECT_FALSE(DB::HasKey("FirstRateStage"));
  EXPECT_FALSE(IsDue());
}

TEST_F(RateUsTest, FiveStarsLeadToTheStoreTwoLevelsLater) {
  const Ref<UIRateUs> window = OpenFirstStep();
  Press(window, "Star4");
  Settle();
  Press(window, "RateBtn1");
  Settle();
  EXPECT_EQ(DB::GetInt("RateStar"), 5);
  // Five stars store the stage instead of RatedUser. From 30 on, stage 31 is still too early and
  // stage 32 brings the store step.
  EXPECT_EQ(DB::GetInt("FirstRateStage"), kStage);
  EXPECT_FALSE(DB::HasKey("RatedUser"));
  LocalUser::Current().AvailabeStage = kStage + 1;
  EXPECT_FALSE(IsDue());

  LocalUser::Current().AvailabeStage = kStage + 2;
  const Ref<UIRateUs> store = OpenAsDetected();
  EXPECT_FALSE(Shows(store, "FirstBoard"));
  EXPECT_TRUE(Shows(store, "SecondBoard"));
}

TEST_F(RateUsTest, TheStoreStepPaysOnlyWithBothSwitchesAndItsCloseButtonStoresNothing) {
  // Stands for a player who gave five stars two levels ago: 28 stored, 30 reached, so the store
  // step is due at once.
  DB::SetInt("RateStar", 5);
  DB::SetInt("FirstRateStage", kStage - 2);
  LumenhallSettingData& settings = *LumenhalleApp::SettingData;

  Ref<UIRateUs> window = OpenAsDetected();
  Press(window, "CloseBtn2");
  Settle();
  EXPECT_FALSE(window->Activite());
  // Still due, since closing did not write RatedUser.
  EXPECT_TRUE(IsDue());

  struct Case {
    bool rateUs;
    bool goldRate;
    bool paid;
  };
  for (const Case c : {Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(c.goldRate);
    // Pressing RateBtn2 in the round before has set this key, which would keep the step from being
    // due again.
    DB::DeleteKey("RatedUser");
    settings.moduleSwitch["RateUs"] = {"RateUs", c.rateUs};
    settings.moduleSwitch["GoldRate"] = {"GoldRate", c.goldRate};
    // Read anew in each round, so only this round's payment is measured.
    const int coins = LocalUser::Current().Coins;
    window = OpenAsDetected();
    EXPECT_EQ(Shows(window, "MoneyTipBg"), c.paid);
    Press(window, "RateBtn2");
    Settle();
    EXPECT_EQ(Device::LastOpenedUrl(), App::Skin().Url_RateUs);
    EXPECT_EQ(DB::GetInt("RatedUser"), 1);
    EXPECT_EQ(LocalUser::Current().Coins, coins + (c.paid ? UIRateUs::kGoldRateCoins : 0));
    EXPECT_EQ(Window<UINewItem>()->Activite(), c.paid);
    EXPECT_FALSE(window->Activite());
  }
}

}  // namespace
}  // namespace lh
