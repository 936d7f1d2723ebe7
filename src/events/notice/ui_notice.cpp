/*
 * Chooses a message, shows it and holds its button locked for a few seconds. TryShow prefers the
 * upgrade news to the remote notice, writes the texts and opens the window; OnShowOver starts the
 * lock, OnUpdate counts it down and Unlock ends it. A click then opens the store page or the
 * notice's address and hides the window. The texts are written through handles that OnCreate
 * finds, so OnCreate must have run before TryShow.
 */
#include "events/notice/ui_notice.h"

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/db.h"
#include "shell/data/game_extensions.h"
#include "shell/flags/cloud_flag.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "UINotice";
constexpr Color kAsleep{0.5f, 0.5f, 0.5f, 1};
constexpr Color kAwake{1, 1, 1, 1};

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

std::string ShownKey(const UINoticeData& notice) {
  return "Notice_" + notice.id;
}

}  // namespace

bool UINotice::OpenWebPage(std::string_view url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) {
    GameDebug::Log(kTag, "The notice's address is not a web page, and is not opened: " + std::string(url));
    return false;
  }
  return Device::OpenUrl(url);
}

void UINotice::TryShow() {
  // Cleared first, so that a notice shown after an earlier upgrade message does not send the click
  // to the store page.
  showUpgrade = false;
  if (!TryShowUpgrade() && !TryShowRemote()) {
    return;
  }
  Show(true);
}

bool UINotice::TryShowUpgrade() {
  const int newest = CloudFlag::Instance().GetIntFlag("NewestVersion", 0);
  // The day's turn is asked for last, so a build that is already new enough does not use it up.
  // The version is part of the key: news of 13 can show on the same day as news of 12.
  if (newest <= 0 || App::BuildVersionNum() >= newest ||
      !App::StartPerDayLogic("UpgradeNotice_" + std::to_string(newest))) {
    return false;
  }
  showUpgrade = true;
  SetTexts(Localized("UINotice_Upgrade_Title"), Localized("UINotice_Upgrade_Content"),
           Localized("UINotice_Upgrade_Button"));
  return true;
}

bool UINotice::TryShowRemote() {
  const std::string text = ReadRemoteText();
  if (IsBlank(text)) {
    return false;
  }
  try {
    // Text that does not parse throws before the assignment, so m_data keeps its earlier value.
    m_data = FromJsonText<UINoticeData>(text);
  } catch (const std::exception& error) {
    GameDebug::Log(kTag, std::string("The remote notice is not a notice, and is left out: ") + error.what());
    return false;
  }
  if (m_data.IsOnceOnly() && DB::GetInt(ShownKey(m_data)) == 1) {
    return false;
  }
  // The day's turn is taken even by a notice that may not be shown yet.
  if (!App::StartPerDayLogic(ShownKey(m_data)) || !m_data.IsAvailable()) {
    return false;
  }
  SetTexts(IsBlank(m_data.title) ? Localized("UINotice_Title") : m_data.title, m_data.content,
           IsBlank(m_data.buttonContent) ? Localized("UI_TapToContinue") : m_data.buttonContent);
  // Set for every type, though it is read just for those that show once. A daily notice whose type
  // later becomes PopOnce under the same id therefore counts as shown.
  DB::SetInt(ShownKey(m_data), 1);
  return true;
}

std::string UINotice::ReadRemoteText() const {
  const std::string language = Format("{0}", LocalizationManager::CurLanguage());
  if (App::DevelopMode() && DebugSwitch::Instance && DebugSwitch::Instance->TestNotice) {
    // A missing test asset gives an empty text, which TryShowRemote takes as no notice.
    const std::shared_ptr<TextAsset> asset = GameBundleManager::GetTextAsset("TestNotice_" + language);
    return asset ? asset->Text() : std::string();
  }
  return CloudFlag::Instance().GetStringFlag("CloudNotice_" + language);
}

void UINotice::SetTexts(const std::string& title, const std::string& content, const std::string& button) {
  textTitle->SetText(title);
  textTips->SetText(content);
  textBtn->SetText(button);
}

void UINotice::OnCreate() {
  textTitle = Find<Text>("Title");
  textTips = Find<Text>("Tips");
  mianBtn = Find<Button>("ImageBG");
  textBtn = Find<Text>("ButtonText");
  countDown = Find<Text>("CountDownText");
  countObj = Find<Node>("CountDown");
  AddClickEvent(mianBtn, [this] { OnClickMain(); });
}

void UINotice::OnPreShow() {
  LockEvent();
  countObj->SetActive(true);
  countDown->SetText(std::to_string(static_cast<int>(kLockSeconds)));
  textBtn->SetColor(kAsleep);
}

void UINotice::OnShowOver() {
  // The seconds run from the end of the opening, not from OnPreShow, so the animation takes
  // nothing from the reading time.
  lockTime = kLockSeconds;
  locked = true;
  countDown->SetText(std::to_string(static_cast<int>(kLockSeconds)));
  GameExtensions::DONumber(countDown, 0, kLockSeconds);
}

void UINotice::OnUpdate() {
  if (!locked) {
    return;
  }
  if (lockTime > 0) {
    // The lock is renewed on each frame of the countdown. The button wakes on the first frame that
    // starts with no time left, one after the frame that used up the rest.
    LockEvent();
    lockTime -= Time::Delta();
    return;
  }
  Unlock();
}

void UINotice::Unlock() {
  UnLockEvent();
  textBtn->SetColor(kAwake);
  locked = false;
  countObj->SetActive(false);
}

void UINotice::OnBackKey() {
  UIWindow::OnBackKey();
  // The state is tested too, because locked is not yet set while the window is first opening.
  if (!locked && State == UIWindowState::Show) {
    OnClickMain();
  }
}

void UINotice::OnClickMain() {
  // The upgrade is tested first because m_data does not describe it: it may hold an older notice,
  // or its default type OpenUrl with no address.
  if (showUpgrade) {
    Device::OpenUrl(App::Skin().Url_RateUs);
  } else if (m_data.type == UINoticeData::NoticeType::OpenUrl) {
    OpenWebPage(m_data.url);
  }
  Hide(true);
}

}  // namespace lh
