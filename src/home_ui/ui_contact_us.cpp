/*
 * Serves the support window's two tasks: redeeming a typed code and opening a letter to support. A
 * code is upper-cased, checked for length and compared with the developer code from the settings;
 * any other goes to the cloud. The answer returns to a static function, which shows a toast or
 * hands the reward to the helper for its type. Those helpers parse the reward's text themselves
 * and credit through the shared reward manager, the heart manager or the local user. The letter is
 * composed from facts about player, app and device, then turned into a link that the device opens.
 */
#include "home_ui/ui_contact_us.h"

#include <optional>
#include <string_view>
#include <vector>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "devtools/panel/ui_develop.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/home_toast.h"
#include "home_ui/support_mail.h"
#include "home_ui/ui_get_more_heart.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/ui/input_field.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/ga.h"
#include "shell/data/game_item.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_game_tips.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr std::string_view kRewardSource = "RewardCode";
constexpr std::string_view kDevelopCodeSetting = "develop_code";
/// The setting holds the code's two ends, which the edition's number joins.
constexpr size_t kDevelopCodeEndLength = 7;
constexpr std::string_view kPairSeparator = ",";
constexpr char kItemCountSeparator = '|';
constexpr std::string_view kMailRule = "<br/>-------------------------------------------";

State& CurrentState() {
  return *App::Instance->CurentState();
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

// Takes finished text, for messages with values filled in; ShowHomeToast is given a key instead.
void ShowTextToast(const std::string& text) {
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(text, kHomeToastSeconds, false);
}

/// Built from the setting each time, so that the code stands nowhere whole. Nothing when the setting is unset or
/// cannot hold the two ends.
std::optional<std::string> DevelopCode() {
  const std::string ends = Settings::Get(kDevelopCodeSetting);
  if (ends.empty()) {
    return std::nullopt;
  }
  if (ends.size() != 2 * kDevelopCodeEndLength) {
    Log::Warning("UIContactUs: the develop_code setting wants two ends of seven characters; it is left unused");
    return std::nullopt;
  }
  const std::string index = std::to_string(App::Skin().Index);
  // Ends of "abcdefgHIJKLMN" and an index of 2 would give "ABCDEFG2HIJKLMN". Upper case matches
  // what OpenRewardCode does to the typed code.
  return ToUpper(ends.substr(0, kDevelopCodeEndLength) + index + ends.substr(kDevelopCodeEndLength));
}

// Meant for answers other than success; a state without a case of its own gets the server message.
std::string_view ResultToastKey(RewardState state) {
  switch (state) {
    case RewardState::CodeHasBeenUsed:
      return "UIContactUs_CodeUsed";
    case RewardState::CodeNotExist:
      return "UIContactUs_CodeError";
    case RewardState::VersionError:
      return "UIContactUs_VersionError";
    default:
      return "UIContactUs_SeverError";
  }
}

GameRewardManager& Rewards() {
  return *GameRewardManager::Instance;
}

/// An amount of a currency; a value that is no number gives nothing.
void GiveCurrency(const std::string& value, GameRewardManager& (GameRewardManager::*append)(int, std::string_view)) {
  const std::optional<int> amount = TryParse<int>(value);
  if (amount) {
    (Rewards().*append)(*amount, kRewardSource).Show(WindowMode::Pop);
  }
}

// Adds a full set of hearts, whatever value the reward carries.
void GiveLives() {
  HeartManager::AddHeart(HeartManager::MaxHeartCount, std::string(kRewardSource));
  CurrentState().UI.Pop<UIGetMoreHeart>();
}

// GameItem::None is the upper bound, so real items must keep values below it.
bool IsItem(int item) {
  return item >= 0 && item < static_cast<int>(GameItem::None);
}

/// Pairs of item and count, "3|2,5|1". Those before a malformed pair stay credited, but are not shown.
void GiveItems(const std::string& code, const std::string& value) {
  for (const std::string& pair : Split(value, kPairSeparator)) {
    const std::vector<std::string> parts = Split(pair, kItemCountSeparator);
    if (parts.size() < 2) {
      const std::string error = Format("no \"{0}\" in \"{1}\"", kItemCountSeparator, pair);
      ShowTextToast(Format(Localized("UIContactUs_CodeConfigError"), code, error));
      return;
    }
    // The fallbacks -1 and 0 fail the test below, so an unreadable number drops its own pair and
    // the loop goes on.
    const int item = TryParse<int>(parts[0]).value_or(-1);
    const int count = TryParse<int>(parts[1]).value_or(0);
    if (IsItem(item) && count > 0) {
      Rewards().AppendItem(static_cast<GameItem>(item), count, 0, kRewardSource);
    }
  }
  // Called once after the loop, so the credited items are shown together.
  Rewards().Show(WindowMode::Pop);
}

/// A level beyond the content in force, or below the first, is ignored.
void JumpToStage(const std::string& value) {
  const std::optional<int> stage = TryParse<int>(value);
  // The empty test has to come first, because the other two read the number.
  if (!stage || *stage < 1 || *stage > GlobalVars::CurrentStageToRoomConfig.MaxStageCount) {
    return;
  }
  LocalUser::Current().SetAvailabeStage(*stage);
  GlobalVars::CurStageData = StageData::LoadStage(*stage, 0);
  CurrentState().UI.ClosePop();
}

// Only ever turns develop mode on, whereas SwitchDevelopMode flips it.
void OpenDeveloperPanel() {
  App::SetDevelopMode(true);
  CurrentState().UI.Pop<UIDevelop>();
}

// Prefers the cloud account's number and falls back to the device's id, so the letter carries an
// ID without a login too.
std::string PlayerId() {
  const Ref<CloudLoginManager> login = CloudLoginManager::Instance;
  if (login && login->CurrLoginState == CloudLoginState::LoginSuccess) {
    return std::to_string(login->CurrentUser->NumberId());
  }
  return Device::Id();
}

// Each line opens with a markup break and gets a newline in ComposeSupportMail, which keeps the
// lines apart whether the body is read as markup or as plain text. Local time and UTC both appear,
// so the player's offset can be worked out from the letter.
std::vector<std::string> MailLines() {
  const LocalUser& user = LocalUser::Current();
  return {
      "<br/>" + Localized("UIContactUs_Title_OnClickSubmit"),
      "<br/>" + Localized("UIContactUs_Tip_OnClickSubmit"),
      std::string(kMailRule),
      "<br/>Package:" + App::packageName,
      "<br/>Platform:" + Device::Facts().platform,
      "<br/>Version:" + App::Version(),
      "<br/>NewUser:" + std::string(App::isVersionNewUser ? "True" : "False"),
      "<br/>Date:" + WallClock::Now().ToString(),
      "<br/>UTC:" + WallClock::UtcNow().ToString(),
      "<br/>ID:" + PlayerId(),
      "<br/>C:" + std::to_string(user.AvailableChapter),
      "<br/>R:" + std::to_string(user.AvailableRoomOrder),
      "<br/>L:" + std::to_string(user.AvailabeStage),
      "<br/>G:" + std::to_string(user.Coins),
      "<br/>M:" + std::to_string(user.Money),
      "<br/>O:" + std::to_string(App::OpenAppCount),
      "<br/>T:" + std::to_string(App::PlayMinutes),
      std::string(kMailRule),
      "<br/>" + Localized("UIContactUs_End_OnClickSubmit"),
      "<br/>",
  };
}

// The meaning of Value1 depends on the type: an amount, a list of item pairs or a level. Hearts
// and the developer panel do not read it.
void GiveReward(const std::string& code, const CloudReward& reward) {
  switch (reward.RewardType) {
    // Gold is paid as Money and CP as Coins; the names do not line up, so keep the pairs as they
    // are.
    case RewardCodeGives::Gold:
      GiveCurrency(reward.Value1, &GameRewardManager::AppendMoney);
      break;
    case RewardCodeGives::CP:
      GiveCurrency(reward.Value1, &GameRewardManager::AppendCoins);
      break;
    case RewardCodeGives::Heart:
      GiveLives();
      break;
    case RewardCodeGives::Prop:
      GiveItems(code, reward.Value1);
      break;
    case RewardCodeGives::JumpStage:
      JumpToStage(reward.Value1);
      break;
    case RewardCodeGives::OpenDev:
      OpenDeveloperPanel();
      break;
  }
}

}  // namespace

void UIContactUs::OnCreate() {
  m_inputCode = Find<InputField>("InputCode");
  AddClickEvent("ButtonClose", {this, &UIContactUs::Close});
  AddClickEvent("BtEmail", {this, &UIContactUs::OnClickSubmit});
  AddClickEvent("BtRewardCode", {this, &UIContactUs::OnRewardCode});
}

void UIContactUs::OnBackKey() {
  Close();
}

void UIContactUs::Close() {
  CurrentState().UI.ClosePop();
}

// Reward codes.

void UIContactUs::OnRewardCode() {
  const std::string code = ToUpper(m_inputCode ? m_inputCode->Value() : std::string());
  // Counts UTF-16 units, not bytes: three Chinese characters take nine bytes in UTF-8 but count as
  // three, and are turned away. Seven letters fail, eight pass.
  if (IsBlank(code) || Utf16Length(code) < kMinCodeLength) {
    ShowHomeToast("UIContactUs_CodeError");
    return;
  }
  OpenRewardCode(code);
}

// Can be called without OnRewardCode, so it upper-cases for its own comparison. The developer code
// is tested first and returns early, which keeps it from being sent to the cloud.
void UIContactUs::OpenRewardCode(const std::string& code) {
  const std::optional<std::string> developCode = DevelopCode();
  if (developCode && ToUpper(code) == *developCode) {
    SwitchDevelopMode();
    return;
  }
  // Not bound to the window: a code that the cloud has taken is credited even when the window has gone meanwhile.
  CloudStore::Instance->OpenRewardCode(code, [code](RewardState state, const std::shared_ptr<CloudReward>& reward) {
    OnRewardCodeResult(code, state, reward);
  });
}

void UIContactUs::SwitchDevelopMode() {
  if (App::IsDevelopPackage()) {
    ShowTextToast("Debug包无需开启");
    return;
  }
  // The toast reads the mode again after the switch, so it reports the state now in force.
  App::SetDevelopMode(!App::DevelopMode());
  ShowTextToast(App::DevelopMode() ? "已开启" : "已关闭");
}

// Static, and given the code as an argument, because the answer may arrive after the window has
// gone. The code itself serves only to name the faulty entry in an item reward's error toast.
void UIContactUs::OnRewardCodeResult(const std::string& code, RewardState state,
                                     const std::shared_ptr<CloudReward>& reward) {
  if (state != RewardState::GetRewardSuccess) {
    ShowHomeToast(std::string(ResultToastKey(state)));
    return;
  }
  // Logged for each success, even when the answer brings no reward object; in that case nothing is
  // given.
  GA::LogEvent("UseRewordCode");
  if (reward) {
    GiveReward(code, *reward);
  }
}

// The letter to support.

SupportMail UIContactUs::ComposeSupportMail() {
  SupportMail mail;
  mail.address = App::Skin().Support_Email;
  mail.subject = Format("[{0}][{1}][{2}]", Device::Facts().platform, App::BuildVersionNum(), App::Name);
  for (const std::string& line : MailLines()) {
    mail.body += line + "\n";
  }
  return mail;
}

void UIContactUs::OnClickSubmit() {
  const std::optional<std::string> url = MailtoUrl(ComposeSupportMail());
  // An unfit address ends in a log entry only; the player gets no message.
  if (!url) {
    Log::Warning("UIContactUs: the support_email setting may not hold ?, & or #, nor be empty; no letter is written");
    return;
  }
  Device::OpenUrl(*url);
}

}  // namespace lh
