/*
 * Keeps one table of texts for the current language and moves the game from one language to the
 * next. A change runs in steps: `SetCurLanguage` notes the old and the new language,
 * `LoadLanguageBundle` fetches the new bundle, and `UseLoadedBundle` fills the table, tells the
 * listeners and drops the old bundle. Lookups read the same table, and fill it from the bundle if
 * it is empty. Bundle, font and device language all come from the rows of `kLanguages`.
 */
#include "framework/localization/localization_manager.h"

#include <unordered_map>

#include "framework/game_debug.h"
#include "framework/message_center.h"
#include "platform/assets/built_in.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "LocalizationManager";
// Set to 1 once the device's language has been followed, so that later starts leave the player's
// own choice alone.
constexpr std::string_view kFollowedDeviceKey = "FixedLocalization";

struct LanguageRow {
  GameLanguage language;
  SystemLanguage device_language;
  std::string_view bundle;
  std::string_view font;
  bool optional = false;
};

// English must stay the first row, because `RowWith` falls back to it by position. Rows that leave
// out the last value are not optional.
constexpr LanguageRow kLanguages[] = {
    {GameLanguage::English, SystemLanguage::English, "language/lang_en", "Font_Normal"},
    {GameLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified, "language/lang_zh_cn", "Font_CH"},
    {GameLanguage::Japanese, SystemLanguage::Japanese, "language/lang_jp", "Font_JP"},
    {GameLanguage::Russian, SystemLanguage::Russian, "language/lang_ru", "Font_RU"},
    {GameLanguage::French, SystemLanguage::French, "language/lang_fr", "Font_FR"},
    {GameLanguage::German, SystemLanguage::German, "language/lang_ge", "Font_GE"},
    {GameLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional, "language/lang_ct", "Font_CT", true},
    {GameLanguage::Portuguese, SystemLanguage::Portuguese, "language/lang_pt", "Font_PT", true},
    {GameLanguage::Spanish, SystemLanguage::Spanish, "language/lang_spn", "Font_SPN", true},
    {GameLanguage::Korean, SystemLanguage::Korean, "language/lang_kor", "Font_KOR", true},
};

/// English stands in for whatever is not listed.
template <class Key>
const LanguageRow& RowWith(Key LanguageRow::*column, Key key) {
  // The column is a parameter, so one search serves both the game's and the device's languages.
  // `MaxCount`, which has no row, gives the English one.
  const auto found = std::ranges::find(kLanguages, key, column);
  return found != std::end(kLanguages) ? *found : kLanguages[0];
}

struct LocalizationItem {
  std::string Key;
  std::string Value;
  LH_JSON_FIELDS(Key, Value);
};

struct LocalizationData {
  std::vector<LocalizationItem> LocalizationItems;
  LH_JSON_FIELDS(LocalizationItems);
};

std::unordered_map<std::string, std::string>& Table() {
  static std::unordered_map<std::string, std::string> texts;
  return texts;
}

void FillTable(const std::shared_ptr<TextAsset>& file, const char* if_missing, const char* if_malformed) {
  // Cleared before the file is checked: after a failure the table is empty, not left in the
  // previous language, and the next lookup tries `Load` again.
  Table().clear();
  const auto data = file ? TryFromJsonText<LocalizationData>(file->Text()) : std::nullopt;
  if (!data) {
    GameDebug::LogError(kTag, (file ? if_malformed : if_missing) + EnumName(LocalizationManager::CurLanguage()));
    return;
  }
  for (const LocalizationItem& item : data->LocalizationItems) {
    // `emplace` keeps the first value and reports false for a key that is already there, so a
    // second "Date_DayAndMonth" throws.
    if (item.Key.empty() || !Table().emplace(item.Key, item.Value).second) {
      throw std::runtime_error(Format("{0} has a missing or repeated key \"{1}\"", file->Name(), item.Key));
    }
  }
}

}  // namespace

void LocalizationManager::SetCurLanguage(GameLanguage language) {
  // From English to French, `LastLanguage` becomes English. Choosing French again makes both
  // French, and then no bundle is unloaded.
  LastLanguage = std::exchange(curLanguage, language);
}

std::string LocalizationManager::GetLocalizationStr(std::string_view key) {
  const std::string trimmed(Trim(key));
  if (trimmed.empty()) {
    return trimmed;
  }
  if (Table().empty()) {
    Load();
  }
  if (const auto found = Table().find(trimmed); found != Table().end()) {
    return found->second;
  }
  GameDebug::LogError(kTag, Format("could not find key:{0} in {1}.txt", trimmed, curLanguage));
  return trimmed;
}

void LocalizationManager::Load() {
  // The asset is named after the enum member, such as "French". The two messages say that the file
  // failed to load, and that its data failed to convert.
  FillTable(GameBundleManager::GetTextAsset(EnumName(curLanguage)), "加载多语言文件失败！", "转换多语言数据失败！");
}

void LocalizationManager::LoadLocal() {
  FillTable(BuiltIn::Load<TextAsset>("Language/Local_" + EnumName(curLanguage)), "加载本地多语言文件失败！",
            "转换本地多语言数据失败！");
}

void LocalizationManager::LoadLanguageBundle(RequestCallback onStart, RequestCallback onComplete) {
  const std::string bundle = GetLanguageBundle(curLanguage);
  // Takes a copy of `onComplete`, since it may run after this call has returned. The texts are in
  // place before the caller hears of it.
  const auto finish = [onComplete](const IBundleRequestState& request) {
    UseLoadedBundle();
    onComplete(request);
  };
  if (GameBundleManager::HasLoaded(bundle)) {
    finish(TestBundleRequestState(bundle));
  } else {
    GameBundleManager::LoadBundle(bundle, true)->OnStart(onStart)->OnComplete(finish)->Start();
  }
}

void LocalizationManager::UseLoadedBundle() {
  // The player has chosen again in the meantime, and that request will finish the change.
  if (!GameBundleManager::HasLoaded(GetLanguageBundle(curLanguage))) {
    return;
  }
  // The order matters. Listeners look up their texts and font during the message, so the table
  // must be new by then, and the old bundle goes only after they have switched.
  Load();
  MessageCenter::Instance().SendMessage(MessageName::ON_LANGUAGE_CHANGE);
  // Two languages can share a bundle, as when the same one is chosen twice; unloading it would
  // take away the one in use.
  if (GetLanguageBundle(LastLanguage) != GetLanguageBundle(curLanguage)) {
    GameBundleManager::UnLoad(GetLanguageBundle(LastLanguage));
  }
}

std::string LocalizationManager::GetLanguageBundle(GameLanguage language) {
  return std::string(RowWith(&LanguageRow::language, language).bundle);
}

std::string LocalizationManager::GetLanguageFont() {
  return std::string(RowWith(&LanguageRow::language, curLanguage).font);
}

GameLanguage LocalizationManager::ConvertLanguage(SystemLanguage language) {
  return RowWith(&LanguageRow::device_language, language).language;
}

bool LocalizationManager::IsMoreLanguage(GameLanguage language) {
  return RowWith(&LanguageRow::language, language).optional;
}

void LocalizationManager::FixCurLanguage(bool moreLanguagesOpen) {
  if (!moreLanguagesOpen && IsMoreLanguage(curLanguage)) {
    curLanguage = GameLanguage::English;
    // Set as well, so that a later `UseLoadedBundle` compares English with English and unloads
    // nothing.
    LastLanguage = GameLanguage::English;
    LoadLocal();
  } else if (moreLanguagesOpen && Prefs::GetInt(kFollowedDeviceKey) == 0) {
    // Marked even if the language turns out to be right already: the device is followed once only.
    Prefs::SetInt(kFollowedDeviceKey, 1);
    if (const GameLanguage wanted = ConvertLanguage(Device::Language()); wanted != curLanguage) {
      SetCurLanguage(wanted);
      LoadLocal();
    }
  }
}

}  // namespace lh
