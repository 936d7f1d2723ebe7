/*
 * Builds a button for each language from one template and carries out a change in two stages. A
 * click makes the language current, stores it and starts loading its texts, while a single shared
 * record remembers which language to return to. The callbacks for success and failure are static
 * and work from that record, not from the window. Each ignores bundles other than the pending
 * language's, and the first to settle the change clears the record.
 */
#include "home_ui/ui_change_language.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/home_toast.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/bundle_request_interfaces.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "UIChangeLanguage";

// Stands in the order of GameLanguage's values, since IndexOf uses the value as the position. A
// language added to the enum without a name here would get an empty one.
constexpr std::array<std::string_view, UIChangeLanguage::kLanguageCount> kNativeNames = {
    "English", "简体中文", "日本語", "Русский", "Français", "Deutsch", "繁體中文", "Português", "Español", "한국어",
};

// Missing setting data counts as closed.
bool MoreLanguagesOpen() {
  return LumenhalleApp::SettingData && LumenhalleApp::SettingData->OpenMoreLocalization;
}

size_t IndexOf(GameLanguage language) {
  return static_cast<size_t>(language);
}

/// A change whose texts are on their way.
struct PendingChange {
  GameLanguage previous = GameLanguage::English;
  GameLanguage chosen = GameLanguage::English;
};

// Holds at most one change, and a new choice replaces it. Empty means that no change is under way.
std::optional<PendingChange>& Pending() {
  static std::optional<PendingChange> pending;
  return pending;
}

// The error event reports bundles of other kinds too, and their failure must not undo a language
// change.
bool IsPendingBundle(const IBundleRequestState& request) {
  return Pending() && request.GetBundleName() == LocalizationManager::GetLanguageBundle(Pending()->chosen);
}

}  // namespace

std::string_view UIChangeLanguage::NativeName(GameLanguage language) {
  return kNativeNames.at(IndexOf(language));
}

void UIChangeLanguage::OnCreate() {
  m_buttonGroup = Find<Node>("ButtonGroup");
  AddClickEvent("ButtonClose", {this, &UIChangeLanguage::Close});
  m_buttonLanguage = Find<Node>("ButtonLanguage");
  for (int value = 0; value < kLanguageCount; ++value) {
    AddLanguageButton(static_cast<GameLanguage>(value));
  }
  // Hidden only after the last copy, so that the buttons are cloned from a visible node.
  m_buttonLanguage->SetActive(false);
}

// The enum's name leads to both node and picture: English gives "LanguageEnglish" and
// "c_language_english".
void UIChangeLanguage::AddLanguageButton(GameLanguage language) {
  const Ref<Node> button = m_buttonLanguage->Clone(m_buttonGroup);
  button->SetName("Language" + EnumName(language));
  AppExtensions::SetSprite(button->Get<Image>(), "c_language_" + ToLower(EnumName(language)));
  AppExtensions::FindComponent<Text>(button, "TextName")->SetText(std::string(NativeName(language)));
  AddClickEvent(button->Get<Button>(), Callback(this, [this, language] { OnClickLanguage(language); }));
  m_languageSelects.at(IndexOf(language)) = AppExtensions::FindTransform(button, "ImageSelect");
}

void UIChangeLanguage::OnPreShow() {
  RefreshLanguage();
}

// Goes through all the marks, so the former language loses its mark in the same pass.
void UIChangeLanguage::RefreshLanguage() {
  const GameLanguage current = LocalizationManager::CurLanguage();
  for (int value = 0; value < kLanguageCount; ++value) {
    AppExtensions::SetActive(m_languageSelects.at(static_cast<size_t>(value)),
                             static_cast<GameLanguage>(value) == current);
  }
}

// During a change the chosen language is already the current one, so a second click on it does not
// start another load.
void UIChangeLanguage::OnClickLanguage(GameLanguage language) {
  if (language == LocalizationManager::CurLanguage()) {
    return;
  }
  if (LocalizationManager::IsMoreLanguage(language) && !MoreLanguagesOpen()) {
    ShowHomeToast("Tip_NoLanguageBundle");
    return;
  }
  ChangeTo(language);
}

// The order counts. The failure listener and the record must stand before the load can report, and
// the previous language must be read before SetCurLanguage overwrites it; read afterwards, it
// would equal the chosen one and a failure could restore nothing.
void UIChangeLanguage::ChangeTo(GameLanguage language) {
  ListenForFailedLoads();
  Pending() = PendingChange{.previous = LocalizationManager::CurLanguage(), .chosen = language};
  LocalizationManager::SetCurLanguage(language);
  DB::SetInt(kLanguageKey, static_cast<int>(language));
  // The load may end after this window is gone: the language must be settled all the same.
  LocalizationManager::LoadLanguageBundle({}, &UIChangeLanguage::OnLanguageLoaded);
}

void UIChangeLanguage::ListenForFailedLoads() {
  static bool listening = false;
  // The exchange returns the old flag, so only the first call subscribes. A second subscription
  // would run the handler twice for each error.
  if (!std::exchange(listening, true)) {
    GameBundleManager::OnBundleErrorHappen.Add(&UIChangeLanguage::OnLanguageFailed);
  }
}

void UIChangeLanguage::OnLanguageLoaded(const IBundleRequestState& request) {
  if (!IsPendingBundle(request)) {
    return;
  }
  // The callback alone does not prove success: a request can end without its bundle being loaded,
  // and then takes the failure path.
  if (!GameBundleManager::HasLoaded(request.GetBundleName())) {
    OnLanguageFailed(request);
    return;
  }
  Pending().reset();
  UIWindowManager::Instance->ClosePop();
  ShowHomeToast("Tip_LanguageChange");
}

// Comes from the error event or from OnLanguageLoaded. Taking the record also clears it, so a
// second report of the same failure stops at the first test and shows no second toast. The window
// stays open for another choice.
void UIChangeLanguage::OnLanguageFailed(const IBundleRequestState& request) {
  if (!IsPendingBundle(request)) {
    return;
  }
  // Without its texts the new language would show keys: keep the old one, now and at the next start.
  const PendingChange change = *std::exchange(Pending(), std::nullopt);
  GameDebug::Log(kTag, "no texts for " + EnumName(change.chosen));
  LocalizationManager::SetCurLanguage(change.previous);
  DB::SetInt(kLanguageKey, static_cast<int>(change.previous));
  ShowHomeToast("Tip_NoLanguageBundle");
}

void UIChangeLanguage::Close() {
  UIWindowManager::Instance->ClosePop();
}

}  // namespace lh
