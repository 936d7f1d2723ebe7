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
  /// How many forms a word takes by the number that goes with it, as a text picks them ("{0:day|days}"): one and the
  /// rest; one, a few and many; or none, for a script that does not change its words by number.
  int wordForms;
};

inline constexpr std::array<Language, 10> kLanguages = {{
    {"en", "English", "language/lang_en", "Font_Normal", 2},
    {"zh-Hans", "ChineseSimplified", "language/lang_zh_cn", "Font_CH", 0},
    {"ja", "Japanese", "language/lang_jp", "Font_JP", 0},
    {"ru", "Russian", "language/lang_ru", "Font_RU", 3},
    {"fr", "French", "language/lang_fr", "Font_FR", 2},
    {"de", "German", "language/lang_ge", "Font_GE", 2},
    {"zh-Hant", "ChineseTraditional", "language/lang_ct", "Font_CT", 0},
    {"pt", "Portuguese", "language/lang_pt", "Font_PT", 2},
    {"es", "Spanish", "language/lang_spn", "Font_SPN", 2},
    {"ko", "Korean", "language/lang_kor", "Font_KOR", 0},
}};

inline constexpr const Language& kEnglish = kLanguages.front();

}  // namespace lh::bake
