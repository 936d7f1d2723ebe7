/*
 * Drives the windows for the player's name, portrait, frame and account deletion through their
 * fields and buttons, then checks the toast, whether the window is still open, and what was
 * stored. The fixture boots the application, loads the bundle and owns the login manager and the
 * word filter, while its helpers open, type, press and settle. A press is settled before its
 * results are read, except where the moment before the answer is itself under test. Name, portrait
 * and frame live in shared state outside the windows, so the order of steps and cases matters.
 */
#include <string>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "cloud/filter_word.h"
#include "cloud/portarit_manager.h"
#include "cloud/ui_change_name.h"
#include "cloud/ui_change_name_and_portrait.h"
#include "cloud/ui_delete_account.h"
#include "framework/localization/localization_manager.h"
#include "platform/scene/loop.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/time/timer.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

// Exactly twenty characters with the spaces and the full stop, the longest name accepted; one more
// sign makes 21 and is refused.
constexpr std::string_view kTwenty = "Twenty letters long.";

/// The profile windows over a plain state with the home's windows, a bare cloud and the shipped bad words.
class ProfileWindowsTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    Boot();
    LoadBundle("ui/ui_hud");
    m_login = std::make_unique<CloudLoginManager>();
    m_filter = std::make_unique<FilterWord>();
  }

  template <class T>
  Ref<T> Open() {
    const Ref<T> window = CurrentState().UI.Pop<T>();
    Settle();
    return window;
  }

  template <class T>
  static void Type(const Ref<T>& window, std::string_view field, const std::string& text) {
    // Sets the value directly, so it works on a field the player cannot edit, which the social
    // sign-in test relies on.
    window->template Find<InputField>(field)->SetValue(text);
  }

  /// The toast shown since the last call, or empty.
  static std::string TakeToast() {
    const Ref<UIGameTips> tips = UIWindowManager::Instance->Get<UIGameTips>();
    const std::string text = tips->Activite() ? TextOf(tips, "TextTips") : "";
    // Lets the toast run out after its text is read, or the next call would report the same one
    // again.
    RunSeconds(2.5f);
    return text;
  }

  /// Frames with the game's clock, which the plain application here does not keep.
  static void RunGameSeconds(float seconds) {
    constexpr float kFrame = 1.0f / 60;
    // The clock moves before the timers update and the frame runs. At 60 frames a second, 0.4
    // seconds takes about 24 rounds.
    for (float passed = 0; passed < seconds; passed += kFrame) {
      Timer::Advance(kFrame);
      Timer::Update();
      RunFrames();
    }
  }

  static std::string Localized(std::string_view key) {
    // An empty key gives the same empty text that TakeToast returns when no toast shows, so silent
    // cases compare equal.
    return key.empty() ? "" : LocalizationManager::GetLocalizationStr(key);
  }

  /// A node of one of the cells, such as "Portrait_Cell" of "PortraitCell7".
  template <class T>
  static Ref<Node> InCell(const Ref<T>& window, const std::string& cell, std::string_view name) {
    // The cell is looked up first because its inner names repeat from cell to cell.
    return window->transform->Find(cell)->Find(name);
  }

  template <class T>
  static void PressIn(const Ref<T>& window, const std::string& cell, std::string_view name) {
    // A failed assertion leaves only this helper, not the test that called it, so the message
    // carries the cell's name.
    ASSERT_TRUE(Tap(InCell(window, cell, name))) << cell;
    Settle();
  }

  /// Past the guard against double clicks.
  template <class T>
  static void PressAndWait(const Ref<T>& window, std::string_view name) {
    Press(window, name);
    Settle();
  }

  template <class T>
  static bool ShowsIn(const Ref<T>& window, const std::string& cell, std::string_view name) {
    return InCell(window, cell, name)->IsActive();
  }

  template <class T>
  static bool Interactable(const Ref<T>& window, std::string_view name) {
    return window->template Find<Control>(name)->IsInteractable();
  }

  // Both objects last through the base's TearDown and are destroyed before the base object, the
  // filter first.
  std::unique_ptr<CloudLoginManager> m_login;
  std::unique_ptr<FilterWord> m_filter;
};

// A silent case need not be an accepted one: "NewUser7" gets no toast and is still refused, so the
// two are stated separately.
struct NameCase {
  std::string name;
  std::string_view toast;  // empty: no word from the window
  bool accepted;
};

TEST_F(ProfileWindowsTest, TheNameWindowTakesAGoodNameAndIgnoresOrExplainsOthers) {
  // The last two refusals show that a bad word is found inside a longer text and also with a
  // hyphen between its letters.
  const NameCase cases[] = {
      {"   ", "", false},
      {"NewUser7", "", false},
      {"Al", "Team_WrongName", false},
      {std::string(kTwenty) + "!", "Name_TooLong", false},
      {"the idiot", "Name_Illegal", false},
      {"傻-逼哥", "Name_Illegal", false},
      {std::string(kTwenty), "", true},
  };
  for (const NameCase& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case starts from the same stored name, so a refused one can be checked as having left
    // "User" in place.
    LocalUser::Current().SetNickName("User");
    int finished = 0;
    const Ref<UIChangeName> window = Open<UIChangeName>();
    // The callback refers to a local of this round, so every case has its window closed before the
    // round ends: an accepted name closes it, a refused one needs the Hide below.
    window->SetOnFinish([&finished] { ++finished; });
    Type(window, "InputName", each.name);
    Press(window, "ButtonOK");
    Settle();
    EXPECT_EQ(TakeToast(), Localized(each.toast));
    EXPECT_EQ(window->Activite(), !each.accepted);
    EXPECT_EQ(LocalUser::Current().NickName, each.accepted ? each.name : "User");
    EXPECT_EQ(finished, each.accepted ? 1 : 0);
    if (!each.accepted) {
      window->Hide(false);  // as its opener would; the action then runs once
      Settle();
      EXPECT_EQ(finished, 1);
    }
  }
}

TEST_F(ProfileWindowsTest, TheNameFieldShowsAChosenNameAndArmsTheButtonWhileNotEmpty) {
  LocalUser::Current().SetNickName("Mira");
  const Ref<UIChangeName> window = Open<UIChangeName>();
  EXPECT_EQ(window->Find<InputField>("InputName")->Value(), "Mira");
  EXPECT_TRUE(Interactable(window, "ButtonOK"));
  Type(window, "InputName", "");
  EXPECT_FALSE(Interactable(window, "ButtonOK"));
  window->Hide(false);
  Settle();

  // The name "User" counts as none chosen, so the field stays empty and the placeholder shows.
  LocalUser::Current().SetNickName("User");
  const Ref<UIChangeNameAndPortrait> editor = Open<UIChangeNameAndPortrait>();
  EXPECT_EQ(editor->Find<InputField>("InputName")->Value(), "");
  EXPECT_TRUE(Shows(editor, "Placeholder"));
}

TEST_F(ProfileWindowsTest, TheProfileSavesANameWithThePortraitAndFrameChosen) {
  // Unlike the name window, this one explains blanks and names containing "User". The accepted
  // case must come last, because it stores 7 and 4 and nothing puts back the 3 and 2 that refused
  // cases expect.
  const NameCase cases[] = {
      {"  ", "User_WrongName", false},   {"AUser", "Name_Illegal", false},
      {"Al", "User_WrongName", false},   {std::string(kTwenty) + "!", "Name_TooLong", false},
      {"BITCHY", "Name_Illegal", false}, {std::string(kTwenty), "", true},
  };
  for (const NameCase& each : cases) {
    SCOPED_TRACE(each.name);
    const Ref<UIChangeNameAndPortrait> window = Open<UIChangeNameAndPortrait>();
    Type(window, "InputName", each.name);
    // Portrait and frame are picked before the name is judged, which proves that a refused name
    // holds back all three. The frame cells sit on a tab hidden at first, hence the button between
    // the two picks.
    PressIn(window, "PortraitCell7", "Portrait_Cell");
    PressAndWait(window, "FrameBtn");
    PressIn(window, "FrameCell4", "PortraitBG_Cell");
    Press(window, "ButtonOK");
    Settle();
    EXPECT_EQ(TakeToast(), Localized(each.toast));
    EXPECT_EQ(window->Activite(), !each.accepted);
    EXPECT_EQ(PortaritManager::GetUserPortrait(), each.accepted ? 7 : 3);
    EXPECT_EQ(PortaritManager::GetUserPortraitFrame(), each.accepted ? 4 : 2);
    // A refused name leaves the window open, so it is closed here before the next case opens it
    // afresh.
    CurrentState().UI.ClosePop();
    Settle();
  }
  EXPECT_EQ(LocalUser::Current().NickName, kTwenty);
}

TEST_F(ProfileWindowsTest, ChoicesShowAtOnceAndLeavingForgetsThem) {
  const Ref<UIChangeNameAndPortrait> window = Open<UIChangeNameAndPortrait>();
  // In a portrait cell PortraitBG_Cell is the mark of the choice; in a frame cell it is what gets
  // pressed, and PortraitCheck is the mark.
  EXPECT_TRUE(ShowsIn(window, "PortraitCell3", "PortraitBG_Cell"));
  EXPECT_FALSE(ShowsIn(window, "PortraitCell7", "PortraitBG_Cell"));
  EXPECT_FALSE(Shows(window, "TabFrame"));
  PressIn(window, "PortraitCell7", "Portrait_Cell");
  EXPECT_EQ(window->Find<Image>("Portrait")->GetSprite()->Name(), "portrait7");
  EXPECT_TRUE(ShowsIn(window, "PortraitCell7", "PortraitBG_Cell"));
  EXPECT_FALSE(ShowsIn(window, "PortraitCell3", "PortraitBG_Cell"));
  PressAndWait(window, "FrameBtn");
  EXPECT_FALSE(Shows(window, "TabAvatar"));
  PressIn(window, "FrameCell1", "PortraitBG_Cell");
  EXPECT_EQ(window->Find<Image>("PortraitBG")->GetSprite()->Name(), "portrait_frame1");
  EXPECT_TRUE(ShowsIn(window, "FrameCell1", "PortraitCheck"));
  EXPECT_FALSE(ShowsIn(window, "FrameCell2", "PortraitCheck"));
  Press(window, "CloseBtn");
  Settle();
  EXPECT_FALSE(window->Activite());
  EXPECT_EQ(PortaritManager::GetUserPortrait(), 3);
  EXPECT_EQ(PortaritManager::GetUserPortraitFrame(), 2);
  // Reading 3 back would not tell an untouched store from one where 3 was written, so the key
  // itself must be absent.
  EXPECT_FALSE(DB::HasKey("UserPortrait"));
}

TEST_F(ProfileWindowsTest, AStoredPortraitBeyondTheListMarksNoCellAndShowsAnyOfThem) {
  // Eleven is one past the last cell, so no cell matches it, yet the large picture still needs a
  // sprite and gets a drawn one.
  PortaritManager::SetUserPortrait(11);
  const Ref<UIChangeNameAndPortrait> window = Open<UIChangeNameAndPortrait>();
  for (int id = 1; id <= PortaritManager::PortraitCount; ++id) {
    EXPECT_FALSE(ShowsIn(window, "PortraitCell" + std::to_string(id), "PortraitBG_Cell")) << id;
  }
  const std::string shown = window->Find<Image>("Portrait")->GetSprite()->Name();
  // The pattern has to fit the whole name, so "portrait11" would fail.
  EXPECT_THAT(shown, testing::MatchesRegex("portrait([1-9]|10)"));
  // Showing again makes the cells afresh: ten of them beside the hidden template, and four frames beside theirs.
  CurrentState().UI.ClosePop();
  Settle();
  Open<UIChangeNameAndPortrait>();
  EXPECT_EQ(window->Find<Node>("AvatarRoot")->ChildCount(), PortaritManager::PortraitCount + 1);
  EXPECT_EQ(window->Find<Node>("FrameRoot")->ChildCount(), PortaritManager::PortraitFrameCount + 1);
}

// A social sign-in gives the name and the picture; only the frame is the player's to choose.
TEST_F(ProfileWindowsTest, WithASocialSignInOnlyTheFrameCanBeChosen) {
  DB::SetInt("SocialLoginType", SocialLoginManager::kGoogle);
  DB::SetInt("KeyGoogleAuthenticated", 1);
  DB::SetString("KeyGoogleUserId", "g-1");
  // The sign-in keys are stored before the manager is rebuilt, so the new one starts with them.
  // Without this reset the new manager would be built while the old one still existed, since the
  // assignment frees the old one last.
  m_login.reset();
  m_login = std::make_unique<CloudLoginManager>();
  ASSERT_TRUE(SocialLoginManager::Instance->HasLogined());
  LocalUser::Current().SetNickName("Mira");
  const Ref<UIChangeNameAndPortrait> window = Open<UIChangeNameAndPortrait>();
  EXPECT_TRUE(Shows(window, "TabFrame"));
  EXPECT_FALSE(Shows(window, "TabAvatar"));
  EXPECT_TRUE(Shows(window, "Icon_FB"));
  EXPECT_TRUE(Shows(window, "Icon_FB_Avatar"));
  EXPECT_FALSE(Interactable(window, "InputName"));
  PressAndWait(window, "AvatarBtn");
  EXPECT_FALSE(Shows(window, "TabAvatar"));
  // Sets a portrait and a name that the player could not enter here. An ordinary player would get
  // a toast for "Al"; here OK ignores both values, closes the window and saves just the frame.
  window->SetSelectedAvatar(7);
  Type(window, "InputName", "Al");
  PressIn(window, "FrameCell3", "PortraitBG_Cell");
  Press(window, "ButtonOK");
  Settle();
  EXPECT_EQ(TakeToast(), "");
  EXPECT_FALSE(window->Activite());
  EXPECT_EQ(LocalUser::Current().NickName, "Mira");
  EXPECT_FALSE(DB::HasKey("UserPortrait"));
  EXPECT_EQ(PortaritManager::GetUserPortraitFrame(), 3);
}

TEST_F(ProfileWindowsTest, OnlyTheWordDeleteArmsTheDeletionAndReopeningDisarmsIt) {
  const Ref<UIDeleteAccount> window = Open<UIDeleteAccount>();
  // The text is compared whole: a blank at either end is not trimmed, and a translated word does
  // not count. Only letter case is ignored, as the next list shows.
  for (const std::string_view text : {"", "delet", "delete ", " delete", "supprimer"}) {
    Type(window, "InputDelete", std::string(text));
    EXPECT_FALSE(Interactable(window, "ButtonDelete")) << text;
  }
  for (const std::string_view text : {"delete", "Delete", "DELETE"}) {
    Type(window, "InputDelete", std::string(text));
    EXPECT_TRUE(Interactable(window, "ButtonDelete")) << text;
  }
  Press(window, "ButtonClose");
  Settle();
  EXPECT_FALSE(window->Activite());
  // The checks below still use the first reference, so they rely on reopening to show the same
  // window object.
  Open<UIDeleteAccount>();
  EXPECT_EQ(window->Find<InputField>("InputDelete")->Value(), "");
  EXPECT_FALSE(Interactable(window, "ButtonDelete"));
}

TEST_F(ProfileWindowsTest, TheDeletionIsConfirmedOnceMoreAndCancellingClosesBoth) {
  // A witness value: it must still be 70 at the end, after one cancelled and one failed deletion.
  DB::SetInt("coins", 70);
  const Ref<UIDeleteAccount> window = Open<UIDeleteAccount>();
  Type(window, "InputDelete", "delete");
  Press(window, "ButtonDelete");
  Settle();
  const Ref<UIMessageBox> box = UIWindowManager::Instance->Get<UIMessageBox>();
  ASSERT_TRUE(box->Activite());
  EXPECT_EQ(TextOf(box, "TextTitle"), Localized("UI_DeleteAccount"));
  EXPECT_EQ(TextOf(box, "TextTips"), Localized("UI_DeleteAccountTip2"));
  EXPECT_EQ(TextOf(box, "ButtonLeft"), Localized("UI_Btn_Cancel"));
  EXPECT_EQ(TextOf(box, "ButtonRight"), Localized("UI_Btn_OK"));
  Press(box, "ButtonLeft");
  Settle();
  EXPECT_FALSE(box->Activite());
  EXPECT_FALSE(window->Activite());

  // Until the backend answers, nothing here changes: the window stays with its text, and the store is whole. This
  // player is logged in to no account, which the backend refuses to delete: the window then gives up and says so.
  Open<UIDeleteAccount>();
  Type(window, "InputDelete", "delete");
  Press(window, "ButtonDelete");
  Settle();
  // The box found in the first round is the same object shown again, so it need not be fetched
  // anew.
  Press(box, "ButtonRight");
  // Checked without settling after the press, because settling lets the refusal arrive and closes
  // the window.
  EXPECT_TRUE(window->Activite());
  EXPECT_EQ(window->Find<InputField>("InputDelete")->Value(), "delete");
  Settle();
  EXPECT_FALSE(window->Activite());
  EXPECT_EQ(TakeToast(), Localized("UI_DeleteAccountFailed"));
  EXPECT_EQ(DB::GetInt("coins"), 70);
}

TEST_F(ProfileWindowsTest, ADeletedAccountLeavesAnEmptyStoreThatStaysEmptyUntilTheQuit) {
  DB::SetInt("coins", 70);
  DB::SetInt("SocialLoginType", 2);
  const Ref<UIDeleteAccount> window = Open<UIDeleteAccount>();
  // Called directly, as if the backend had already deleted the account, so neither the typed word
  // nor the confirmation is needed.
  UIDeleteAccount::OnAccountCleared(window);
  EXPECT_FALSE(DB::HasKey("coins"));
  EXPECT_FALSE(DB::HasKey("SocialLoginType"));
  DB::SetInt("coins", 5);  // as anything running in the last frames would
  RunGameSeconds(0.4f);
  // The text is read straight from the tips window, since TakeToast would run another 2.5 seconds.
  EXPECT_EQ(TextOf(UIWindowManager::Instance->Get<UIGameTips>(), "TextTips"), Localized("UI_DeleteAccountSuccess"));
  EXPECT_FALSE(window->Activite());
  EXPECT_FALSE(Loop::IsQuitting());
  // Brings the total to about 0.6 seconds, so the quit must fall between 0.4 and 0.6, after the
  // player has been shown the message.
  RunGameSeconds(0.2f);
  EXPECT_TRUE(Loop::IsQuitting());
  // The store is closed before the last look, so the check covers what remains afterwards: the 5
  // written after the clearing must not be there.
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("coins"));
}

}  // namespace
}  // namespace lh
