#pragma once

#include <array>
#include <string_view>

namespace lh::bake {

struct Language {
  /// Heads the language's table in a source, and names its rows.
  std::string_view code;
  /// The game's name for it, which is also the name of its file.
  std::string_view name;
  std::string_view bundle;
  std::string_view font;
};

inline constexpr std::array<Language, 10> kLanguages = {{
    {"en", "English", "language/lang_en", "Font_Normal"},
    {"zh-Hans", "ChineseSimplified", "language/lang_zh_cn", "Font_CH"},
    {"ja", "Japanese", "language/lang_jp", "Font_JP"},
    {"ru", "Russian", "language/lang_ru", "Font_RU"},
    {"fr", "French", "language/lang_fr", "Font_FR"},
    {"de", "German", "language/lang_ge", "Font_GE"},
    {"zh-Hant", "ChineseTraditional", "language/lang_ct", "Font_CT"},
    {"pt", "Portuguese", "language/lang_pt", "Font_PT"},
    {"es", "Spanish", "language/lang_spn", "Font_SPN"},
    {"ko", "Korean", "language/lang_kor", "Font_KOR"},
}};

inline constexpr const Language& kEnglish = kLanguages.front();

}  // namespace lh::bake
