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
};

inline constexpr std::array<Language, 10> kLanguages = {{
    {"en", "English", "language/lang_en"},
    {"zh-Hans", "ChineseSimplified", "language/lang_zh_cn"},
    {"ja", "Japanese", "language/lang_jp"},
    {"ru", "Russian", "language/lang_ru"},
    {"fr", "French", "language/lang_fr"},
    {"de", "German", "language/lang_ge"},
    {"zh-Hant", "ChineseTraditional", "language/lang_ct"},
    {"pt", "Portuguese", "language/lang_pt"},
    {"es", "Spanish", "language/lang_spn"},
    {"ko", "Korean", "language/lang_kor"},
}};

inline constexpr const Language& kEnglish = kLanguages.front();

}  // namespace lh::bake
