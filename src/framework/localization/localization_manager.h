#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/device/system_language.h"

namespace lh {

class IBundleRequestState;

/// A member's name is also the name of its table. `MaxCount` is no language.
LH_ENUM(GameLanguage, English, ChineseSimplified, Japanese, Russian, French, German, ChineseTraditional, Portuguese,
        Spanish, Korean, MaxCount);

/// The current language, and its texts by key. Each language has a bundle with its table and font; a small table is
/// also built in, for what must be said before any bundle is loaded.
class LocalizationManager {
 public:
  using RequestCallback = Callback<void(const IBundleRequestState&)>;

  static GameLanguage CurLanguage() { return curLanguage; }
  /// Loads nothing: follow it with `LoadLanguageBundle`.
  static void SetCurLanguage(GameLanguage language);

  /// An unknown key is logged, and shown as it is.
  static std::string GetLocalizationStr(std::string_view key);

  /// Fill the table from the language's bundle, or from the built-in one. They throw at a missing or repeated key.
  static void Load();
  static void LoadLocal();

  /// Loads the current language's bundle and table, sends `ON_LANGUAGE_CHANGE`, and unloads the last language's bundle.
  /// If the bundle is loaded already, all that happens inside this call, without `onStart`.
  static void LoadLanguageBundle(RequestCallback onStart, RequestCallback onComplete);

  static std::string GetLanguageBundle(GameLanguage language);
  static std::string GetLanguageFont();
  static GameLanguage ConvertLanguage(SystemLanguage language);
  /// Whether it is one of the languages that a switch has to open.
  static bool IsMoreLanguage(GameLanguage language);

  /// While the optional languages are closed, falls back from them to English. The first time they are open, follows
  /// the device's language.
  static void FixCurLanguage(bool moreLanguagesOpen);

  static inline GameLanguage LastLanguage = GameLanguage::English;

 private:
  static void UseLoadedBundle();

  static inline GameLanguage curLanguage = GameLanguage::English;
};

}  // namespace lh
