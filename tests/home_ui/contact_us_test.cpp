/*
 * Tests the support window from its two sides, the reward codes and the letter to support. Codes
 * are typed into the window to check what it refuses or handles itself, while the cloud's answers
 * are handed straight to the result handler, so that payments can be tested without a login.
 * Results are read from the toast, the balances and the windows that open. For the letter, a small
 * reader takes the opened address apart again and compares it with the composed mail.
 */
#include "home_ui/ui_contact_us.h"

#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "devtools/panel/ui_develop.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_loader.h"
#include "home_ui/support_mail.h"
#include "home_ui/ui_get_more_heart.h"
#include "home_ui/ui_new_item.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/ui/input_field.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/window_test.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The code to type is this text with the edition's digit put between its first seven and its last
// seven characters, in upper or lower case.
constexpr std::string_view kDevelopEnds = "lumenHALLdevel";

/// The support window over a plain state, with the home's windows, the rewards and the cloud's stand-ins.
class ContactUsTest : public ShellWindowTest {
 protected:
  // Boots the app, so a test must change the develop setting or the build before it calls this.
  void Open() {
    Boot();
    LoadBundle("ui/ui_hud");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
    m_window = CurrentState().UI.Pop<UIContactUs>();
    Settle();
  }

  /// Types the code and presses the redeem button.
  void Redeem(const std::string& code) {
    m_window->Find<InputField>("InputCode")->SetValue(code);
    Press(m_window, "BtRewardCode");
    Settle();
  }

  static std::string Toast() { return TextOf(UIWindowManager::Instance->Get<UIGameTips>(), "TextTips"); }
  static std::string Localized(std::string_view key) { return LocalizationManager::GetLocalizationStr(key); }

  // Plays the cloud's reply without a request. The defaults suit the refusals, where no reward is
  // looked at.
  static void Answer(RewardState state, RewardCodeGives gives = RewardCodeGives::Gold, std::string value = {}) {
    auto reward = std::make_shared<CloudReward>();
    reward->RewardType = gives;
    reward->Value1 = std::move(value);
    UIContactUs::OnRewardCodeResult("GIFTCODE1", state, reward);
    Settle();
  }

  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  GameRewardManager m_rewards;
  CloudStore m_cloud;
  CloudLoginManager m_login;
  Ref<UIContactUs> m_window;
};

TEST_F(ContactUsTest, ShortCodesAreRefusedHereAndOthersGoToTheCloud) {
  Open();
  // Seven characters are refused by the window itself; the eight below are enough to be sent on.
  Redeem("abc1234");
  EXPECT_EQ(Toast(), Localized("UIContactUs_CodeError"));
  // Nobody is logged in yet, so the cloud turns every code away.
  Redeem("abc12345");
  EXPECT_EQ(Toast(), Localized("UIContactUs_SeverError"));
  EXPECT_TRUE(m_window->Activite());
}

TEST_F(ContactUsTest, TheDeveloperCodeComesFromTheSettingAndTheEditionAndSwitchesBothWays) {
  Settings::Set("develop_code", kDevelopEnds);
  m_changeBuild = [](BuildSettings& build) { build.Skin = &AppSkin::Skin3(); };
  Open();
  ASSERT_FALSE(App::DevelopMode());
  Redeem("LUMENHA0LLDEVEL");  // another edition's
  EXPECT_EQ(Toast(), Localized("UIContactUs_SeverError"));
  // Lower case is accepted too, and the same code given a second time switches the mode off again.
  Redeem("lumenha3lldevel");
  EXPECT_TRUE(App::DevelopMode());
  EXPECT_EQ(Toast(), "已开启");
  Redeem("LUMENHA3LLDEVEL");
  EXPECT_FALSE(App::DevelopMode());
  EXPECT_EQ(Toast(), "已关闭");
}

TEST_F(ContactUsTest, WithoutTheSettingNoCodeSwitchesDevelopMode) {
  // Neither an empty setting nor one of five characters makes a valid code, so the typed texts are
  // treated as ordinary reward codes and end with the cloud's error.
  for (const std::string_view setting : {std::string_view(), std::string_view("short")}) {
    SCOPED_TRACE(setting);
    Settings::Set("develop_code", setting);
    Open();
    Redeem("LUMENHA0LLDEVEL");
    Redeem("SHO0RT0000");
    EXPECT_FALSE(App::DevelopMode());
    EXPECT_EQ(Toast(), Localized("UIContactUs_SeverError"));
  }
}

TEST_F(ContactUsTest, ADevelopPackageKeepsDevelopModeOn) {
  Settings::Set("develop_code", kDevelopEnds);
  m_changeBuild = [](BuildSettings& build) { build.DevelopPackage = true; };
  Open();
  // The code is recognised, but there is nothing to switch, so the toast says so and the mode is
  // left as it is.
  Redeem("LUMENHA0LLDEVEL");
  EXPECT_EQ(Toast(), "Debug包无需开启");
}

TEST_F(ContactUsTest, EachRefusalOfTheCloudHasItsToast) {
  Open();
  const std::pair<RewardState, std::string_view> cases[] = {
      {RewardState::CodeHasBeenUsed, "UIContactUs_CodeUsed"},  {RewardState::CodeNotExist, "UIContactUs_CodeError"},
      {RewardState::SeverError, "UIContactUs_SeverError"},     {RewardState::UnLogin, "UIContactUs_SeverError"},
      {RewardState::VersionError, "UIContactUs_VersionError"},
  };
  for (const auto& [state, key] : cases) {
    SCOPED_TRACE(EnumName(state));
    Answer(state);
    EXPECT_EQ(Toast(), Localized(key));
  }
}

TEST_F(ContactUsTest, CurrenciesAndLivesArePaidAndShown) {
  Open();
  const auto coins = [] { return LocalUser::Current().Coins; };
  const auto gems = [] { return LocalUser::Current().Money; };
  LocalUser::Current().AddMoney(0, "Test");  // reads the starting balances
  const int coinsBefore = coins();
  const int gemsBefore = gems();
  // Amounts must be whole numbers. "many" and "1.5" pay nothing and open no window, rather than
  // being read as 0 or 1.
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::Gold, "many");
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::CP, "1.5");
  EXPECT_FALSE(Window<UINewItem>()->Activite());
  EXPECT_EQ(gems(), gemsBefore);
  EXPECT_EQ(coins(), coinsBefore);

  // Mind the names: a Gold reward raises Money, called gems here, while a CP reward raises Coins.
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::Gold, "25");
  EXPECT_EQ(gems(), gemsBefore + 25);
  EXPECT_TRUE(Window<UINewItem>()->Activite());
  // Closes the window, so that the next check cannot be met by one left over from this reward.
  Press(Window<UINewItem>(), "Board");
  Settle();
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::CP, "40");
  EXPECT_EQ(coins(), coinsBefore + 40);
  Press(Window<UINewItem>(), "Board");
  Settle();

  // Takes three lives away first, as otherwise full lives would prove nothing. The Heart reward
  // needs no value: it fills them up.
  HeartManager::AddHeart(-3, "Use");
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::Heart);
  EXPECT_TRUE(HeartManager::IsFullHeart());
  EXPECT_TRUE(Window<UIGetMoreHeart>()->Activite());
}

TEST_F(ContactUsTest, ItemsArePaidPairByPairAndAMalformedPairStopsTheWindow) {
  Open();
  // Pairs are an item's id and its count. "3|2" pays two hammers, while the unknown id 99, the
  // count 0 and the id "x" are passed over without stopping the rest.
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::Prop, "3|2,99|5,5|0,x|1");
  EXPECT_EQ(m_items.GetItemCount(GameItem::ItemInGame_Hammer), 2);
  EXPECT_EQ(m_items.GetItemCount(GameItem::ItemInGame_Switch), 0);
  EXPECT_TRUE(Window<UINewItem>()->Activite());
  Press(Window<UINewItem>(), "Board");
  Settle();

  // What came before the broken pair stays with the rewards, unseen.
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::Prop, "4|1,4-1,5|1");
  // The toast names the code and the broken pair. The pair without a "|" ends the reading, so
  // unlike the bad values above it also keeps the window from opening.
  EXPECT_EQ(Toast(), Format(Localized("UIContactUs_CodeConfigError"), "GIFTCODE1", "no \"|\" in \"4-1\""));
  EXPECT_FALSE(Window<UINewItem>()->Activite());
  EXPECT_TRUE(m_rewards.HasReward());
  EXPECT_EQ(m_items.GetItemCount(GameItem::ItemInGame_Switch), 0);
}

TEST_F(ContactUsTest, ALevelJumpStaysWithinTheContentInForce) {
  Open();
  LoadBundle("datas/stage");
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 40;
  // With 40 levels in force the valid jumps run from 1 to 40, so 0 and 41 lie just outside and
  // "ten" is no number. A refused jump leaves both the progress and the support window as they
  // were.
  for (const std::string_view value : {"0", "41", "ten"}) {
    Answer(RewardState::GetRewardSuccess, RewardCodeGives::JumpStage, std::string(value));
  }
  EXPECT_EQ(LocalUser::Current().AvailabeStage, 1);
  EXPECT_TRUE(m_window->Activite());

  // The last level is still allowed. The jump also loads that level's data, which is why the stage
  // bundle is needed, and it closes the support window.
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::JumpStage, "40");
  EXPECT_EQ(LocalUser::Current().AvailabeStage, 40);
  ASSERT_TRUE(GlobalVars::CurStageData);
  EXPECT_EQ(GlobalVars::CurStageData->StageNum, 40);
  EXPECT_FALSE(m_window->Activite());
}

TEST_F(ContactUsTest, TheCloudMayOpenTheDeveloperPanel) {
  Open();
  Answer(RewardState::GetRewardSuccess, RewardCodeGives::OpenDev);
  EXPECT_TRUE(App::DevelopMode());
  EXPECT_TRUE(Window<UIDevelop>()->Activite());
}

// The letter to support.

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" with two characters after it becomes one byte: "%2B" gives 0x2B, a plus sign. A "%"
    // too near the end is copied as it stands, and so is a literal "+", which means no space in a
    // mail address. The loop's own step passes the "%", the extra two pass the digits.
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

/// The address and each field of a "mailto:" address, decoded; the address is split only where the mail program
/// would split it.
struct ReadLetter {
  std::string address;
  std::vector<std::pair<std::string, std::string>> fields;
};

ReadLetter Read(std::string_view url) {
  EXPECT_TRUE(url.starts_with("mailto:"));
  url.remove_prefix(std::string_view("mailto:").size());
  // A bare "#" would start a fragment and cut the letter off there.
  EXPECT_EQ(url.find('#'), std::string_view::npos);
  const size_t query = url.find('?');
  ReadLetter letter{.address = PercentDecode(url.substr(0, query)), .fields = {}};
  // Splitting comes before decoding, so an "&" or "=" inside a text, which arrives as "%26" or
  // "%3D", cannot be taken for a separator.
  for (const std::string& field : Split(url.substr(query + 1), '&')) {
    const size_t equals = field.find('=');
    letter.fields.emplace_back(field.substr(0, equals), PercentDecode(field.substr(equals + 1)));
  }
  return letter;
}

TEST_F(ContactUsTest, TheLetterDecodesBackWholeWhateverItsTextsHold) {
  Open();
  // Both names hold the characters that separate the parts of an address. If one of them went out
  // unencoded, the reader above would find more fields or shorter texts.
  App::Name = "Hall & Co #1";
  App::packageName = "org.example?a=1&b=2#top";
  Press(m_window, "BtEmail");
  // Composes the mail a second time to have something to compare with; the names must not change
  // between the press and this call.
  const SupportMail sent = UIContactUs::ComposeSupportMail();
  const ReadLetter letter = Read(Device::LastOpenedUrl());
  EXPECT_EQ(letter.address, "support@lumenhall.invalid");
  // The composed body has plain line feeds, while the address carries a carriage return with each
  // of them.
  const std::string body = ReplaceAll(sent.body, "\n", "\r\n");
  EXPECT_THAT(letter.fields, ElementsAre(std::pair<std::string, std::string>("subject", sent.subject),
                                         std::pair<std::string, std::string>("body", body)));
  EXPECT_EQ(sent.subject, Format("[Linux][{0}][Hall & Co #1]", App::BuildVersionNum()));
  // The tip's own line break comes out as the mail's.
  EXPECT_THAT(body, HasSubstr(ReplaceAll(Localized("UIContactUs_Tip_OnClickSubmit"), "\n", "\r\n") + "\r\n"));
  EXPECT_THAT(body, HasSubstr("\r\n<br/>Package:org.example?a=1&b=2#top\r\n"));
  // Without a login the device's id stands in this line; after a login the cloud's number takes
  // its place.
  EXPECT_THAT(body, HasSubstr("\r\n<br/>ID:" + Device::Id() + "\r\n"));
  EXPECT_TRUE(body.ends_with("\r\n<br/>\r\n"));
}

TEST_F(ContactUsTest, ALoggedInPlayerIsNamedByTheCloudsNumber) {
  Open();
  m_login.CurrLoginState = CloudLoginState::LoginSuccess;
  m_login.CurrentUser->SetNumberId(4217);
  EXPECT_THAT(UIContactUs::ComposeSupportMail().body, HasSubstr("\n<br/>ID:4217\n"));
}

TEST(SupportMailTest, AnAddressThatCouldAddFieldsOrRecipientsIsRefused) {
  // Apart from the empty one, each address holds a character that could end it or start something
  // new: "?", "&", "#", a line break or a control character. The whole letter is refused instead
  // of the character being encoded.
  for (const std::string_view address : {"", "help@example.org?cc=x@y.z", "a&b@example.org", "help@example.org#x",
                                         "help@example.org\r\nBcc: x@y.z", "help\x7f@example.org"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(MailtoUrl({.address = std::string(address), .subject = "s", .body = "b"}), std::nullopt);
  }
  // A plus sign is allowed and gets encoded. Both kinds of line break come out as one "%0D%0A", so
  // the "\r\n" does not gain a second carriage return.
  EXPECT_EQ(MailtoUrl({.address = "help+game@example.org", .subject = "a b", .body = "x\r\ny\n"}),
            "mailto:help%2Bgame%40example.org?subject=a%20b&body=x%0D%0Ay%0D%0A");
}

}  // namespace
}  // namespace lh
