#pragma once

#include <array>
#include <string_view>

#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class IBundleRequestState;

/// Lets the player choose one of the game's languages. The choice is stored at once and takes effect when its texts
/// have loaded; a language whose texts cannot be had leaves everything as it was, and says so.
class UIChangeLanguage final : public UIWindow {
 public:
  static constexpr int kLanguageCount = static_cast<int>(GameLanguage::MaxCount);
  static constexpr std::string_view kLanguageKey = "UserLanguage";

  /// Each language's name in its own words, as its button shows it.
  static std::string_view NativeName(GameLanguage language);

  /// Marks the current language.
  void RefreshLanguage();
  void OnClickLanguage(GameLanguage language);

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override { Close(); }

  void AddLanguageButton(GameLanguage language);
  void ChangeTo(GameLanguage language);
  static void ListenForFailedLoads();
  static void OnLanguageLoaded(const IBundleRequestState& request);
  static void OnLanguageFailed(const IBundleRequestState& request);
  void Close();

  Ref<Node> m_buttonLanguage;
  Ref<Node> m_buttonGroup;
  std::array<Ref<Node>, kLanguageCount> m_languageSelects{};
};

}  // namespace lh
