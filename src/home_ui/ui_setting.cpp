/*
 * Fills the settings window, wires its buttons and runs signing in. What it shows is read again
 * before each show from App, LocalUser and the profile, and the window keeps no copy of those
 * settings. Both sign-in buttons meet in Login, which hands over two callbacks: success repaints
 * the buttons and then either pays the coins or closes, and failure opens a message box over the
 * window.
 */
#include "home_ui/ui_setting.h"

#include "cloud/portarit_manager.h"
#include "cloud/profile.h"
#include "cloud/social_login_manager.h"
#include "cloud/ui_change_name_and_portrait.h"
#include "devtools/panel/ui_develop.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home_ui/home_toast.h"
#include "home_ui/ui_change_language.h"
#include "home_ui/ui_contact_us.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_message_box.h"

namespace lh {
namespace {

constexpr int kLoginCoins = 1000;
// The platform numbers are what SocialLoginManager::Login is given to tell the services apart.
constexpr int kGooglePlatform = 2;
constexpr int kApplePlatform = 1;
constexpr Color kSignedInTint{0.5f, 0.5f, 0.5f, 1};

State& CurrentState() {
  return *App::Instance->CurentState();
}

/// The name that the game gives a player who has chosen none reads in the player's language.
std::string ShownName(const std::string& name) {
  // Only the text on screen is swapped; the stored name stays the default, so it follows a later
  // change of language.
  return name == LocalUser::kDefaultNickName ? LocalizationManager::GetLocalizationStr("UISetting_DefaultName") : name;
}

}  // namespace

void UISetting::OnCreate() {
  m_soundBtn = Find<Button>("SoundBtn");
  m_musicBtn = Find<Button>("MusicBtn");
  // The picture sits on the button's own node, hence the same name twice.
  m_soundImg = Find<Image>("SoundBtn");
  m_musicImg = Find<Image>("MusicBtn");
  Portrait = Find<Image>("Portrait");
  PortraitBG = Find<Image>("PortraitBG");
  version = Find<Text>("VersionBoard");
  loginTip = Find<Text>("FBTip");
  roomInfo = Find<Text>("RoomInfo");
  UserName = Find<Text>("UserName");
  // The name was typed, or came from the cloud: it shows as it is written.
  UserName->SetMarkup(false);
  m_buttonGoogle = Find<Button>("ButtonGoogle");
  m_buttonApple = Find<Button>("ButtonApple");
  AddClickEvent(m_soundBtn, {this, &UISetting::ToggleSound});
  AddClickEvent(m_musicBtn, {this, &UISetting::ToggleMusic});
  AddClickEvent("ContactBtn", {this, &UISetting::OpenContact});
  AddClickEvent("LanguageBtn", {this, &UISetting::OpenLanguages});
  AddClickEvent("CloseBtn", {this, &UISetting::Close});
  AddClickEvent("UnderBtn", {this, &UISetting::Close});
  AddClickEvent("PortraitBtn", {this, &UISetting::OpenNameAndPortrait});
  // The version text doubles as a hidden button; OpenDeveloperPanel ignores the tap unless develop
  // mode is on.
  AddClickEvent("VersionBoard", {this, &UISetting::OpenDeveloperPanel});
  AddClickEvent(m_buttonGoogle, {this, &UISetting::OnClickGoogle});
  AddClickEvent(m_buttonApple, {this, &UISetting::OnClickApple});
  AppExtensions::SetActive(Find<Node>("DeleteAccountBtn"), false);
}

void UISetting::OnPreShow() {
  RefreshBtn();
  profile::ShowUserPortrait(Portrait);
  AppExtensions::SetSprite(PortraitBG, PortaritManager::GetUserPortraitFrameString());
  UserName->SetText(ShownName(LocalUser::Current().NickName));
  version->SetText(VersionLine());
  // The room's number is worked out only in develop mode; for everyone else the text is hidden
  // below, so its old content does not matter.
  if (App::DevelopMode()) {
    const LocalUser& user = LocalUser::Current();
    roomInfo->SetText("Room ID: " +
                      std::to_string(ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder)));
  }
  AppExtensions::SetActive(roomInfo, App::DevelopMode());
  RefreshLoginButtons();
}

void UISetting::OnBackKey() {
  Close();
}

// Version 1.4.0 with bundle 27 gives "1.4.0(27)", and "1.4.0(27)." for a player of high value.
std::string UISetting::VersionLine() {
  std::string line = App::Version() + "(" + std::to_string(GameBundleManager::LocalBundleVersionNum()) + ")";
  if (App::IsUserType(App::UserType::HighValue)) {
    line += ".";
  }
  return line;
}

void UISetting::RefreshBtn() {
  // The picture comes from the application's switch, so call this after the switch has changed,
  // not before.
  AppExtensions::SetSprite(m_soundImg, App::OpenSFX() ? "c_optionsound" : "c_optionsound_close");
  AppExtensions::SetSprite(m_musicImg, App::OpenMusic() ? "c_optionmusic" : "c_optionmusic_close");
}

void UISetting::RefreshLoginButtons() {
  // Google's button is the one offered, whatever the sign-in state; Apple's stays hidden.
  AppExtensions::SetActive(m_buttonApple, false);
  AppExtensions::SetActive(m_buttonGoogle, true);
  const bool signedIn = profile::HasLogined();
  if (m_buttonGoogle) {
    // Grey only marks the player as signed in. The button still takes taps, and Login answers them
    // with a toast.
    m_buttonGoogle->GetNode()->Get<Image>()->SetColor(signedIn ? kSignedInTint : Color(1));
  }
  loginTip->SetText(LocalizationManager::GetLocalizationStr(signedIn ? "UISetting_HasLogined" : "UISetting_NotLogin"));
}

void UISetting::ToggleSound() {
  // The switch itself says which way to go, so the toggle cannot drift from a change made
  // elsewhere.
  if (App::OpenSFX()) {
    GameAudioManager::CloseSound();
    GA::LogEvent("Sound:Action:Close");
    RefreshBtn();
  } else {
    GameAudioManager::OpenSound();
    GA::LogEvent("Sound:Action:Open");
  }
}

void UISetting::ToggleMusic() {
  if (App::OpenMusic()) {
    GameAudioManager::CloseMusic();
    GA::LogEvent("Music:Action:Close");
    RefreshBtn();
  } else {
    GameAudioManager::OpenMusic();
    GA::LogEvent("Music:Action:Open");
  }
}

void UISetting::OpenLanguages() {
  // This window goes through the window manager directly, while the other pop-ups here go through
  // the current state's UI.
  UIWindowManager::Instance->Pop(UIWindowManager::Instance->Create<UIChangeLanguage>());
}

void UISetting::OpenContact() {
  CurrentState().UI.Pop<UIContactUs>();
}

void UISetting::OpenNameAndPortrait() {
  CurrentState().UI.Pop<UIChangeNameAndPortrait>();
}

void UISetting::OpenDeveloperPanel() {
  if (App::DevelopMode()) {
    CurrentState().UI.Pop<UIDevelop>();
  }
}

// Signing in.

void UISetting::OnClickGoogle() {
  Login(kGooglePlatform, "GoogleLogin");
}

void UISetting::OnClickApple() {
  Login(kApplePlatform, "AppleLogin");
}

void UISetting::Login(int platform, const std::string& source) {
  // A second sign-in stops here, before the service is asked.
  if (profile::HasLogined()) {
    ShowHomeToast("UISetting_HasLogined");
    return;
  }
  // The callback holds its own copy of the source, since the answer may come after this call has
  // returned.
  SocialLoginManager::Instance->Login(Callback(this, [this, source] { OnLoginSuccess(source); }),
                                      {this, &UISetting::OnLoginFail}, platform);
}

void UISetting::OnLoginSuccess(const std::string& source) {
  Log("LoginSuccess");
  // Done first, so the button and the tip show the new state on every path below, including the
  // one where the window stays.
  RefreshLoginButtons();
  LocalUser& user = LocalUser::Current();
  // The coins are paid once: a player who has them already, or who plays under Skin2, just sees
  // the window close.
  if (App::Skin() == AppSkin::Skin2() || user.GotLoginCoin != 0) {
    Close();
    return;
  }
  GameRewardManager::Instance->AppendCoins(kLoginCoins, source).Show(WindowMode::Pop);
  // The mark goes to the live user and to DB: the first stops a second payment in this session,
  // the second is the stored copy.
  user.GotLoginCoin = 1;
  DB::SetInt("GotLoginCoin", 1);
}

void UISetting::OnLoginFail() {
  Log("LoginFail");
  // The settings window is not closed here, so the player can try again after the message.
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr("UIMessageBox_LoginFail"))
      .SetTips(LocalizationManager::GetLocalizationStr("UIMessageBox_LoginFailTip"))
      .SetCenterButton()
      .ShowMessage();
}

void UISetting::Close() {
  CurrentState().UI.ClosePop();
}

}  // namespace lh
