/*
 * Takes the title screen and the sign-in invitation through play, failed and successful sign-ins
 * and closing, in several editions of the app, and draws the windows in every language. The tests
 * boot through `BootAs`, which picks the edition, and call the windows' sign-in handlers directly,
 * so no real account service takes part. Leaving the title is recognised by the app's flow, while
 * errors taken from the log reveal refused state changes and texts that do not fit.
 */
#include "cloud/social_login_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/localization/localization_manager.h"
#include "home_ui/ui_new_item.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_loading.h"
#include "shell/windows/ui_login.h"
#include "shell/windows/ui_login_facebook.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/ui_open_idfa.h"
#include "shell/windows/ui_preload_info.h"
#include "shell/windows/window_test.h"
#include "support/picture.h"

namespace lh {
namespace {

// Keeps the sign-in and reward managers alive for the length of each test, next to the helpers for
// booting and showing the title.
class TitleTest : public ShellWindowTest {
 protected:
  // The edition has to be chosen before `Boot`. Both the lambda and `build.Skin` refer to
  // `edition` itself, so pass a skin that outlives the test, not a temporary.
  void BootAs(const AppSkin& edition = AppSkin::Starloft()) {
    m_changeBuild = [&edition](BuildSettings& build) { build.Skin = &edition; };
    Boot();
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
  }

  static Ref<UILogin> ShowTitle() {
    CurrentState().UI.Show<UILogin>();
    Settle();
    return Window<UILogin>();
  }

  // The flow changes as soon as play is pressed or a sign-in succeeds, so the tests can ask
  // without running a frame.
  static bool IsLeaving() { return App::Flow() == App::AppFlow::StageChanging; }

  SocialLoginManager m_socialLogin;
  GameRewardManager m_rewards;
};

TEST_F(TitleTest, AFirstRunOffersOnlyPlayWhichWorksOnce) {
  BootAs();
  const Ref<UILogin> title = ShowTitle();
  EXPECT_FALSE(Shows(title, "BtnGoogle"));
  EXPECT_FALSE(Shows(title, "BtnApple"));
  EXPECT_TRUE(title->Find<ClipPlayer>("LoginPlantPrefab")->IsPlaying("AniLoginPlantIdle"));
  title->Find<Button>("ButtonPlay")->OnClick().Raise();
  EXPECT_TRUE(IsLeaving());
  // This second press comes before any frame has run, so the window itself has to swallow it.
  title->OnClickPlay();
  EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "a second change of state would have been refused";
}

TEST_F(TitleTest, AutomaticTestingPressesPlayByItself) {
  BootAs(AppSkin::Skin1());
  Node::Create("Switches")->Add<DebugSwitch>();
  DebugSwitch::Instance->AutoTest = true;
  // No frame runs between showing and checking, so play must be pressed within this call.
  CurrentState().UI.ShowWithoutAnim<UILogin>();
  EXPECT_TRUE(IsLeaving());
}

TEST_F(TitleTest, AfterAFailedSignInThePlayerIsToldAndCanGoOn) {
  BootAs();
  // Set before the title is shown: with this install state the Google button appears, which stays
  // hidden on a first run.
  App::installState = App::InstallState::Normal;
  const Ref<UILogin> title = ShowTitle();
  EXPECT_TRUE(Shows(title, "BtnGoogle"));
  EXPECT_GT(title->Find<Node>("BtnGoogle")->LocalPosition().y, 0) << "it belongs in the top corner";
  title->OpenWaitPanel();
  // The wait panel covers the play button, so a tap cannot reach it until the failure takes the
  // mask away.
  EXPECT_FALSE(Tap(title->Find<Node>("ButtonPlay")));

  title->OnLoginFail();
  Settle();
  EXPECT_FALSE(Shows(title, "LoginMask"));
  EXPECT_EQ(TextOf(Window<UIMessageBox>(), "TextTitle"), "Sign-in failed");
  Press(Window<UIMessageBox>(), "ButtonCenter");
  // The pop-up is no longer the current one right after the tap, before its hide animation has had
  // time to run.
  EXPECT_FALSE(CurrentState().UI.CurrentPop());
}

TEST_F(TitleTest, TheFirstSignInIsRewardedOnceAndTheInvitationClosesWithoutAReward) {
  BootAs();
  const Ref<UILoginFacebook> invitation = CurrentState().UI.Pop<UILoginFacebook>();
  Settle();
  invitation->OnLoginSuccess("FacebookLogin");
  EXPECT_EQ(DB::GetInt("GotLoginCoin"), 1);
  // The coins are shown over the invitation, which comes back once they have been seen.
  const Ref<UINewItem> rewards = CurrentState().UI.Get<UINewItem>();
  Settle();
  EXPECT_TRUE(rewards->Activite());
  rewards->PlayRewardsAnimation();
  Settle();
  EXPECT_TRUE(invitation->Activite());
  // `GotLoginCoin` is already 1, so this sign-in pays nothing and closes the invitation at once
  // instead of covering it with the rewards window.
  invitation->OnLoginSuccess("FacebookLogin");
  EXPECT_FALSE(invitation->Activite());
}

TEST_F(TitleTest, OneEditionPaysNothingForSigningInButStillEntersTheHome) {
  BootAs(AppSkin::Skin2());
  ShowTitle()->OnLoginSuccess("GoogleLogin");
  // In this edition the mark stays 0, yet the title is left all the same: entering the home does
  // not depend on the reward.
  EXPECT_EQ(LocalUser::Current().GotLoginCoin, 0);
  EXPECT_TRUE(IsLeaving());
}

TEST_F(TitleTest, TheInvitationsTwoCloseButtonsCloseThePanelAndThenThePopUp) {
  BootAs();
  LocalUser::Current().AvailabeStage = 4;
  const Ref<UILoginFacebook> invitation = CurrentState().UI.Pop<UILoginFacebook>();
  Settle();
  invitation->OpenSaveProgressPanel();
  Settle();
  // The panel has a `ButtonClose` of its own, so it is looked up below `LoginMask`. Once the panel
  // is closed, the same name on the window reaches the pop-up's button.
  ASSERT_TRUE(Tap(invitation->Find<Node>("LoginMask")->Find("ButtonClose")));
  Settle();
  Press(invitation, "ButtonClose");
  EXPECT_FALSE(CurrentState().UI.CurrentPop());
}

// Drawing logs a text that is missing, overflows or lacks a glyph.
TEST_F(TitleTest, TheWindowsFitTheirTextsInEveryLanguage) {
  BootAs();
  const std::vector<Ref<UIWindow>> windows = {Window<UILogin>(),       Window<UILoginB>(),   Window<UILoginFacebook>(),
                                              Window<UIPreloadInfo>(), Window<UIOpenIDFA>(), Window<UILoading>()};
  for (int language = 0; language < static_cast<int>(GameLanguage::MaxCount); ++language) {
    SCOPED_TRACE(language);
    LocalizationManager::SetCurLanguage(static_cast<GameLanguage>(language));
    // The bundle must be in memory before `LoadLanguageBundle` takes the texts from it.
    LoadBundle(LocalizationManager::GetLanguageBundle(LocalizationManager::CurLanguage()));
    LocalizationManager::LoadLanguageBundle({}, {});
    // A failed sign-in also opens the message box, so its texts are drawn in each language too.
    Window<UILogin>()->OnLoginFail();
    for (const Ref<UIWindow>& window : windows) {
      // Hiding and showing again, without animation, makes each window go through its showing in
      // the new language.
      window->Hide(false);
      window->Show(false);
      for (const Ref<Component>& part : window->transform->GetAllBelow<Component>(Inactive::Include)) {
        // Switches on the parts that are normally hidden as well, so that their texts are drawn
        // and checked.
        part->GetNode()->SetActive(true);
      }
    }
    Settle();
    EXPECT_EQ(TextOf(windows[0], "ButtonPlay"), LocalizationManager::GetLocalizationStr("title_play"));
    // The picture itself is thrown away; drawing it is what puts text faults into the log for the
    // next line.
    Picture::OfScreen();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace lh
