/*
 * Boots the game as far as its menu home, then taps nodes or calls the panel's static functions
 * and reads the outcome from the scene, the stored settings and the window manager. The panel
 * moves by tweens, so most checks wait for a settling time first; a check made without that wait
 * is about what happens at once. The language tests build on the same boot and go two windows
 * deeper before their bodies run. The last fixture needs none of that and puts a menu controller
 * on a bare column of nodes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "framework/start_game.h"
#include "home_ui/hud_made_buttons.h"
#include "home_ui/hud_manager.h"
#include "home_ui/hud_menu_controller.h"
#include "home_ui/ui_change_language.h"
#include "home_ui/ui_setting.h"
#include "platform/audio/audio.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "resources/bundles/bundle_request_interfaces.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

/// The real game, booted and taken from the title to the menu home, where the panel is shown.
class HomePanelTest : public EngineTest {
 protected:
  // The facts, clock, launch data and flag are set before StartGame, so that they are in place
  // when the game comes up. The steps use EXPECT because a fatal assertion returns from its
  // function, which a constructor may not do; a boot that fails here is therefore reported, but
  // the test body still runs after it.
  HomePanelTest() {
    Device::SetFacts({});
    WallClock::Set(DateTime(2026, 1, 31, 9));
    LaunchOptions().Apply(LaunchOptions::DefaultData::Fresh);
    Prefs::Set("FirebaseFlagCloudSwitchMenuMode_Android", 1);
    StartGame();
    EXPECT_TRUE(RunUntil([] { return IsShown("UILogin"); }, 10));
    EXPECT_TRUE(Tap(Scene::Find("ButtonPlay")));
    EXPECT_TRUE(RunUntil([] { return IsShown("UIMenuMode"); }, 30));
    Settle();
  }

  // Gives false while there is no window manager and for a window that it does not find, so it can
  // be polled from the first frame of the boot.
  static bool IsShown(std::string_view window) {
    const Ref<UIWindow> found = UIWindowManager::Instance ? UIWindowManager::Instance->Get(window) : nullptr;
    return found && found->State == UIWindowState::Show;
  }

  /// Longer than the panel's tweens and its guard against double taps.
  static void Settle() { RunSeconds(0.8f); }

  static Ref<Node> Part(std::string_view name) { return HudManager::Find(name); }
  // Reads the text node without asking whether the tip is still visible, so it tells what the tip
  // says, not that the player sees it at this moment.
  static std::string Toast() { return Scene::Find("UIGameTips")->Find("TextTips")->Get<Text>()->GetText(); }
  static Vec2 SlotOf(std::string_view button) { return Part(button)->Get<Box>()->AnchoredPosition(); }

  /// How often a sound has played since the last call.
  int Heard(const std::string& sound) {
    // The list has to keep growing, since m_heard is an offset into it. With 9 sounds seen before
    // and 12 now, just the last three are searched. The mark then moves past all of them, so
    // sounds of another name in that stretch are used up too.
    const std::vector<std::string> all = Audio::Played();
    const auto fresh = std::count(all.begin() + static_cast<std::ptrdiff_t>(m_heard), all.end(), sound);
    m_heard = all.size();
    return static_cast<int>(fresh);
  }

  // Length of the list of played sounds at the last call of Heard.
  size_t m_heard = 0;
};

// The figures fit one chime for every 5 diamonds up to 10, and one for every 10 coins up to 20: 60
// diamonds would give 12 and are held to 10, 209 coins give 20, and 5000 coins would give 500 and
// are held to 20. Spending messages with a positive amount chime as gains do, while a negative
// amount stays silent.
TEST_F(HomePanelTest, GainsChimeByTheirSizeUpToALimit) {
  struct Case {
    std::string_view message;
    int amount;
    std::string sound;
    int chimes;
  };
  const Case cases[] = {
      {MessageName::ON_MONEY_ADD, 4, "sound_diamond", 0},       {MessageName::ON_MONEY_ADD, 5, "sound_diamond", 1},
      {MessageName::ON_MONEY_ADD, 60, "sound_diamond", 10},     {MessageName::ON_MONEY_USE, 500, "sound_diamond", 10},
      {MessageName::ON_COIN_ADD, 9, "sound_coin", 0},           {MessageName::ON_COIN_ADD, 10, "sound_coin", 1},
      {MessageName::ON_COIN_ADD, 209, "sound_coin", 20},        {MessageName::ON_COIN_USE, 5000, "sound_coin", 20},
      {MessageName::ON_FESTIVALCOIN_USE, -50, "sound_coin", 0},
  };
  // Called for its side effect: it moves the mark past what the boot has played, so that the first
  // case counts from nothing.
  Heard("");
  for (const Case& gain : cases) {
    MessageCenter::Instance().SendMessage(gain.message, {gain.amount});
    // The chimes need time to play out. One that came after the count would be added to the next
    // case with the same sound.
    RunSeconds(1);
    EXPECT_EQ(Heard(gain.sound), gain.chimes) << gain.message << " " << gain.amount;
  }
  // The label counts to the balance, whatever the message says.
  EXPECT_EQ(Part("TextMoneyCount")->Get<Text>()->GetText(), "1000");
}

TEST_F(HomePanelTest, TheGemsCounterOpensTheShopAndALockedPanelIgnoresTaps) {
  // The gems counter opens the shop for the panel. Its pop-up, as every panel button's window now, covers the panel
  // at once, so that a second quick tap cannot reach another button.
  ASSERT_TRUE(Tap(Part("ButtonMoney")));
  // Checked before the shop has been waited for: the source is noted by the tap, not by the opened
  // window.
  EXPECT_EQ(GlobalVars::PurchaseSource, "HUD");
  ASSERT_TRUE(RunUntil([] { return IsShown("UIShop"); }, 2));
  UIWindowManager::Instance->Get("UIShop")->TriggerBackKey();
  // The shop must be gone and the panel back, with its double-tap guard run out, before the next
  // taps mean anything.
  ASSERT_TRUE(RunUntil([] { return !UIWindowManager::Instance->Get("UIShop")->Activite(); }, 2));
  Settle();

  // Tap succeeds under the lock as well, because the button is still there to be hit. The lock
  // shows in the window that fails to open, and the same tap after UnLockEvent proves that the
  // button works.
  HudManager::LockEvent();
  ASSERT_TRUE(Tap(Part("SettingBt")));
  Settle();
  EXPECT_FALSE(IsShown("UISetting"));
  HudManager::UnLockEvent();
  ASSERT_TRUE(Tap(Part("SettingBt")));
  Settle();
  EXPECT_TRUE(IsShown("UISetting"));
  // A pop-up hides the panel; the groups go when their tweens have ended.
  EXPECT_FALSE(HudManager::IsAcitve());
  EXPECT_TRUE(HudManager::IsReallyHide());
}

// Two states are told apart here: IsAcitve turns false within the call to Hide, while IsReallyHide
// turns true when the groups have finished moving out. A second Hide on a hidden panel leaves that
// state as it is.
TEST_F(HomePanelTest, TheMenuHomeShowsNoBottomGroupsAndAShownPanelIgnoresShow) {
  EXPECT_TRUE(HudManager::IsAcitve());
  EXPECT_FALSE(Part("BottomLeft")->IsActiveSelf());
  EXPECT_FALSE(Part("BottomRight")->IsActiveSelf());
  EXPECT_TRUE(Part("TopLeft")->IsActiveSelf());

  HudManager::Hide();
  EXPECT_FALSE(HudManager::IsAcitve());
  EXPECT_FALSE(HudManager::IsReallyHide());
  Settle();
  EXPECT_TRUE(HudManager::IsReallyHide());
  HudManager::Hide();
  EXPECT_TRUE(HudManager::IsReallyHide());

  HudManager::Show();
  Settle();
  // A shown panel refreshes nothing: a gift that turns up waits for the next show.
  Part("ButtonVolatileGift")->SetActive(true);
  HudManager::Show();
  EXPECT_TRUE(Part("ButtonVolatileGift")->IsActiveSelf());
  EXPECT_TRUE(Tap(Part("SettingBt")));
}

// The second ShowUserInfo comes while the overlay is up and has no effect on it: the counters stay
// those of Money, and the false of the first call still holds. That flag decides whether the plus
// sign shows and whether the lock ends after the slide.
TEST_F(HomePanelTest, TheOverlayMovesItsCountersIntoTheFirstSlotsAndPutsThemBack) {
  const Vec2 first = SlotOf("ButtonHeart");
  const Vec2 third = SlotOf("ButtonCoin");
  HudManager::Hide();
  Settle();

  HudManager::ShowUserInfo(ShowInfoType::Money, false);
  HudManager::ShowUserInfo(ShowInfoType::All, true);
  // Sliding in, the counters take no tap, which would open a home window in place of the one that asked for them.
  EXPECT_TRUE(HudManager::IsLocked());
  Settle();
  EXPECT_TRUE(HudManager::IsUserInfoShowed());
  EXPECT_EQ(SlotOf("ButtonMoney"), first);
  EXPECT_FALSE(Part("ButtonHeart")->IsActiveSelf());
  EXPECT_FALSE(Part("ButtonCoin")->IsActiveSelf());
  EXPECT_FALSE(Part("ImageAddMoney")->IsActiveSelf());
  EXPECT_TRUE(HudManager::IsLocked());

  HudManager::HideUserInfo();
  Settle();
  EXPECT_FALSE(HudManager::IsUserInfoShowed());
  EXPECT_FALSE(HudManager::IsLocked());
  // The panel was hidden before the overlay came, so it goes back to hidden. The counters below
  // still have to be active in themselves, which IsActiveSelf reads apart from their inactive
  // group, or the next show would lack them.
  EXPECT_FALSE(Part("TopLeft")->IsActiveSelf());
  for (const char* counter : {"ButtonHeart", "ButtonMoney", "ButtonCoin", "ButtonFestivalCoin"}) {
    EXPECT_TRUE(Part(counter)->IsActiveSelf()) << counter;
  }
  EXPECT_EQ(SlotOf("ButtonHeart"), first);
  EXPECT_EQ(SlotOf("ButtonCoin"), third);

  // With true the lock lasts for the slide alone: it is on right after the call and off once the
  // counters stand still.
  HudManager::ShowUserInfo(ShowInfoType::CoinAndMoney, true);
  EXPECT_TRUE(HudManager::IsLocked());
  Settle();
  EXPECT_EQ(SlotOf("ButtonCoin"), first);
  EXPECT_FALSE(Part("ButtonFestivalCoin")->IsActiveSelf());
  EXPECT_TRUE(Part("ImageAddMoney")->IsActiveSelf());
  EXPECT_FALSE(HudManager::IsLocked());
}

// A second request while the overlay is up does one thing, it brings the panel to the front of its
// siblings again. The Coin and the false that it passes are ignored, so the diamonds and their
// plus sign stay.
TEST_F(HomePanelTest, AWindowOpenedOverTheOverlayStaysBehindItsCountersAndChangesNothingElse) {
  HudManager::Hide();
  Settle();
  HudManager::ShowUserInfo(ShowInfoType::Money, true);
  App::Instance->CurentState()->UI.Pop<UISetting>();
  Settle();
  const Ref<Node> hud = HudManager::Root();
  ASSERT_TRUE(IsShown("UISetting"));
  // Makes sure that the window really lies in front of the panel. Without this the check for the
  // last sibling below could pass with nothing having moved.
  ASSERT_NE(hud->SiblingIndex(), hud->Parent()->ChildCount() - 1);

  HudManager::ShowUserInfo(ShowInfoType::Coin, false);
  EXPECT_EQ(hud->SiblingIndex(), hud->Parent()->ChildCount() - 1);
  EXPECT_TRUE(Part("ButtonMoney")->IsActiveSelf());
  EXPECT_FALSE(Part("ButtonCoin")->IsActiveSelf());
  EXPECT_TRUE(Part("ImageAddMoney")->IsActiveSelf());
}

TEST_F(HomePanelTest, TheSettingsShowThePlayersNameAsItIsWritten) {
  const std::string name = "<color=#ff0000><b>Bo</b></color>";
  LocalUser::Current().SetNickName(name);
  ASSERT_TRUE(Tap(Part("SettingBt")));
  Settle();
  const Ref<Text> shown = Scene::Find("UISetting")->Find("UserName")->Get<Text>();
  EXPECT_EQ(shown->GetText(), name);
  // The name is plain ASCII, so its bytes and letters are equal in number, 32. If the tags were
  // taken as markup, just the two letters of "Bo" would be laid out, and the first would carry a
  // colour.
  EXPECT_EQ(shown->GetLayout().letters.size(), name.size());
  EXPECT_FALSE(shown->GetLayout().letters.front().color);
}

TEST_F(HomePanelTest, TheSoundAndMusicSwitchesShowTheirStateAndAreStored) {
  ASSERT_TRUE(Tap(Part("SettingBt")));
  Settle();
  const Ref<Node> settings = Scene::Find("UISetting");
  // Looks the image up at every call, so that it sees the sprite that a tap has just swapped in.
  const auto sprite = [&](const char* name) { return settings->Find(name)->Get<Image>()->GetSprite()->Name(); };
  EXPECT_EQ(sprite("SoundBtn"), "c_optionsound");

  ASSERT_TRUE(Tap(settings->Find("SoundBtn")));
  Settle();
  EXPECT_EQ(sprite("SoundBtn"), "c_optionsound_close");
  EXPECT_EQ(DB::GetInt("SoundOpen"), 0);
  EXPECT_FALSE(App::OpenSFX());
  ASSERT_TRUE(Tap(settings->Find("MusicBtn")));
  Settle();
  EXPECT_EQ(sprite("MusicBtn"), "c_optionmusic_close");
  EXPECT_FALSE(App::OpenMusic());

  ASSERT_TRUE(Tap(settings->Find("SoundBtn")));
  Settle();
  EXPECT_EQ(sprite("SoundBtn"), "c_optionsound");
  EXPECT_EQ(DB::GetInt("SoundOpen"), 1);
}

// The recorded places are indexed 0 for hearts, 1 for diamonds and 2 for coins, and are compared
// with the live positions to within one unit. The comparison of 0 with 2 rules out a pass where
// all the places are the same point.
TEST_F(HomePanelTest, FlightsLandWhereTheCountersStandInTheirSlots) {
  const auto near = [](DVec3 a, DVec3 b) { return glm::distance(a, b) < 1; };
  EXPECT_TRUE(near(HudManager::userInfoIconPos[0], HudManager::heartPos()));
  EXPECT_TRUE(near(HudManager::userInfoIconPos[1], HudManager::moneyPos()));
  EXPECT_TRUE(near(HudManager::userInfoIconPos[2], HudManager::coinPos()));
  EXPECT_FALSE(near(HudManager::userInfoIconPos[0], HudManager::userInfoIconPos[2]));
  // The overlay moves the diamonds into the first slot; the recorded places stay.
  HudManager::Hide();
  Settle();
  HudManager::ShowUserInfo(ShowInfoType::Money, false);
  Settle();
  EXPECT_TRUE(near(HudManager::moneyPos(), HudManager::userInfoIconPos[0]));
  EXPECT_FALSE(near(HudManager::userInfoIconPos[1], HudManager::userInfoIconPos[0]));
}

// A button that the panel lacks would leave its event without a way in, found as nothing and never shown.
TEST_F(HomePanelTest, EveryEntrysButtonStandsOnThePanelInItsColumn) {
  // An event without a home button is passed over, and one whose column has no name is checked for
  // presence alone. A missing button ends the test, since its parent could not be read; a wrong
  // column is reported and the loop goes on.
  for (const LiveEvent& event : LiveEvents()) {
    const LiveEvent::HomeButton& button = event.homeButton;
    if (!button) {
      continue;
    }
    const Ref<Node> found = Part(button.node);
    ASSERT_TRUE(found) << event.name << "'s home button " << button.node << " is not on the panel";
    if (const std::string_view column = hud::ColumnName(button.column); !column.empty()) {
      EXPECT_EQ(found->Parent()->Name(), column) << event.name << "'s home button " << button.node;
    }
  }
}

TEST_F(HomePanelTest, TheRightColumnPacksCloserFromFourIcons) {
  const Ref<Node> column = Part("RightMenu");
  // Activates the first icons in child order and hides the rest, then reads the spacing straight
  // after the refresh. The column needs at least four children, or the second call could not reach
  // its count. The spacing drops from 10 to -5, so four icons overlap slightly.
  const auto spacingWith = [&](int shown) {
    for (int i = 0; i < column->ChildCount(); ++i) {
      column->Child(i)->SetActive(i < shown);
    }
    HudManager::RefreshButtonLayout();
    return column->Get<Column>()->Spacing();
  };
  EXPECT_EQ(spacingWith(3), 10);
  EXPECT_EQ(spacingWith(4), -5);
}

// The last character carries the mark: a closing bracket for the user type after the boot, a full
// stop for HighValue. The type is changed before the settings open, so that the label and
// VersionLine are built from the same state.
TEST_F(HomePanelTest, TheVersionLineMarksAValuedPlayerAndOpensNothingOutsideDevelopMode) {
  EXPECT_EQ(UISetting::VersionLine().back(), ')');
  App::SetUserType(App::UserType::HighValue);
  EXPECT_EQ(UISetting::VersionLine().back(), '.');

  ASSERT_TRUE(Tap(Part("SettingBt")));
  Settle();
  const Ref<Node> settings = Scene::Find("UISetting");
  EXPECT_EQ(settings->Find("VersionBoard")->Get<Text>()->GetText(), UISetting::VersionLine());
  EXPECT_FALSE(settings->Find("RoomInfo")->IsActive());
  ASSERT_TRUE(Tap(settings->Find("VersionBoard")));
  Settle();
  EXPECT_TRUE(IsShown("UISetting"));
  EXPECT_FALSE(IsShown("UIDevelop"));
}

class LanguageWindowTest : public HomePanelTest {
 protected:
  // Runs after the base has reached the menu home. Each window has to settle before the next tap,
  // because the language button belongs to the settings window.
  LanguageWindowTest() {
    EXPECT_TRUE(Tap(Part("SettingBt")));
    Settle();
    EXPECT_TRUE(Tap(Scene::Find("UISetting")->Find("LanguageBtn")));
    Settle();
  }

  static Ref<Node> Button(GameLanguage language) {
    return Scene::Find("UIChangeLanguage")->Find("Language" + EnumName(language));
  }
};

TEST_F(LanguageWindowTest, TheCurrentLanguageIsMarkedAndTappingItChangesNothing) {
  EXPECT_TRUE(Button(GameLanguage::English)->Find("ImageSelect")->IsActive());
  EXPECT_FALSE(Button(GameLanguage::Korean)->Find("ImageSelect")->IsActive());
  ASSERT_TRUE(Tap(Button(GameLanguage::English)));
  Settle();
  EXPECT_TRUE(IsShown("UIChangeLanguage"));
  // English is stored as 0, so a default of 0 could not be told from a stored choice. The -1 comes
  // back just when nothing has been written.
  EXPECT_EQ(DB::GetInt("UserLanguage", -1), -1);
}

TEST_F(LanguageWindowTest, AClosedLanguageSaysSoAndAnOpenOneIsStoredAndLoaded) {
  LumenhalleApp::SettingData->OpenMoreLocalization = false;
  ASSERT_TRUE(Tap(Button(GameLanguage::Spanish)));
  Settle();
  EXPECT_EQ(Toast(), "This language is not available yet.");
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::English);
  EXPECT_EQ(DB::GetInt("UserLanguage", -1), -1);

  RunSeconds(2.5f);
  LumenhalleApp::SettingData->OpenMoreLocalization = true;
  ASSERT_TRUE(Tap(Button(GameLanguage::Spanish)));
  // The choice is stored by the tap, ahead of the loading of its texts; the window closes after
  // that.
  EXPECT_EQ(DB::GetInt("UserLanguage"), 8);
  // The window waits for the texts.
  EXPECT_TRUE(IsShown("UIChangeLanguage"));
  Settle();
  EXPECT_FALSE(IsShown("UIChangeLanguage"));
  EXPECT_TRUE(GameBundleManager::HasLoaded(LocalizationManager::GetLanguageBundle(GameLanguage::Spanish)));
}

// The tap makes French current at once, and the error for its bundle is then raised by hand before
// the load has been given time to settle. The handler puts back both the current language and the
// stored one, 0 for English.
TEST_F(LanguageWindowTest, AFailedLoadKeepsThePreviousLanguageAndSaysSo) {
  ASSERT_TRUE(Tap(Button(GameLanguage::French)));
  ASSERT_EQ(LocalizationManager::CurLanguage(), GameLanguage::French);
  GameBundleManager::OnBundleErrorHappen.Raise(
      TestBundleRequestState(LocalizationManager::GetLanguageBundle(GameLanguage::French)));
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::English);
  EXPECT_EQ(DB::GetInt("UserLanguage"), 0);
  Settle();
  EXPECT_EQ(Toast(), "This language is not available yet.");
  // Asked again after the wait, so that whatever the tap had set going has had time to run and
  // must not have brought French back.
  EXPECT_EQ(LocalizationManager::CurLanguage(), GameLanguage::English);
}

/// A column of icons, some shown, under a cap of five.
class MenuCapTest : public EngineTest {
 protected:
  // Adds the controller last, when the icons are already below the node with their flags set. Each
  // call replaces m_root, so a caller that builds several columns destroys the old one first.
  Ref<HUDMenuController> Column(int icons, int shown) {
    m_root = Node::Create("Menu");
    for (int i = 0; i < icons; ++i) {
      Node::Create("Icon" + std::to_string(i), m_root)->SetActive(i < shown);
    }
    return m_root->Add<HUDMenuController>();
  }

  static std::vector<bool> Shown(const HUDMenuController& menu) {
    std::vector<bool> shown;
    for (const Ref<Node>& icon : menu.icons) {
      shown.push_back(icon->IsActiveSelf());
    }
    return shown;
  }

  static float Scale(const HUDMenuController& menu, int icon) { return menu.icons.at(icon)->LocalScale().x; }

  Ref<Node> m_root;
};

// The shrinking starts at the cap itself and not beyond it: five icons of five are all kept yet
// scaled to 0.8, while four keep their full size. Of seven shown icons two are switched off, which
// the count of active ones proves apart from totalCount.
TEST_F(MenuCapTest, TheFirstIconsInChildOrderWinAndAFullColumnShrinks) {
  struct Case {
    int icons;
    int shown;
    int counted;
    float scale;
  };
  for (const Case& column : {Case{7, 7, 5, 0.8f}, Case{6, 4, 4, 1}, Case{5, 5, 5, 0.8f}}) {
    const Ref<HUDMenuController> menu = Column(column.icons, column.shown);
    menu->OnPreshow();
    EXPECT_EQ(menu->totalCount, column.counted) << column.icons;
    const std::vector<bool> shown = Shown(*menu);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), column.counted);
    EXPECT_TRUE(menu->icons.front()->IsActiveSelf());
    // Hidden icons shrink with the rest.
    EXPECT_FLOAT_EQ(Scale(*menu, column.icons - 1), column.scale);
    m_root->DestroyNow();
  }
}

}  // namespace
}  // namespace lh
