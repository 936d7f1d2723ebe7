/*
 * Turns a locale name into one of the game's device languages. The name is lower-cased, cut at its
 * separators and put together again with an underscore after every part, so that one spelling is
 * left to compare. The result is then held against a table of prefixes, and the first that fits
 * decides.
 */
#include "platform/device/system_language.h"

#include <algorithm>

#include "platform/core/text.h"

namespace lh {

// The order of the table matters for Chinese: the entries with a script or region stand before the
// bare "zh_", which would otherwise take them all. A new, longer prefix must likewise come before
// a shorter one that it begins with.
SystemLanguage LanguageOfLocale(std::string_view locale) {
  using enum SystemLanguage;
  // The first that fits counts.
  static constexpr std::pair<std::string_view, SystemLanguage> kPrefixes[] = {{"c_", English},
                                                                              {"posix_", English},
                                                                              {"en_", English},
                                                                              {"af_", Afrikaans},
                                                                              {"fr_", French},
                                                                              {"de_", German},
                                                                              {"id_", Indonesian},
                                                                              {"it_", Italian},
                                                                              {"ja_", Japanese},
                                                                              {"ko_", Korean},
                                                                              {"pl_", Polish},
                                                                              {"pt_", Portuguese},
                                                                              {"ru_", Russian},
                                                                              {"es_", Spanish},
                                                                              {"th_", Thai},
                                                                              {"tr_", Turkish},
                                                                              {"vi_", Vietnamese},
                                                                              {"zh_hans_", ChineseSimplified},
                                                                              {"zh_cn_", ChineseSimplified},
                                                                              {"zh_sg_", ChineseSimplified},
                                                                              {"zh_hant_", ChineseTraditional},
                                                                              {"zh_tw_", ChineseTraditional},
                                                                              {"zh_hk_", ChineseTraditional},
                                                                              {"zh_mo_", ChineseTraditional},
                                                                              {"zh_", Chinese}};
  // "zh-Hant" becomes "zh_hant_". The closing underscore makes a prefix match whole parts only:
  // "en" becomes "en_" and is English, while "eng" becomes "eng_" and does not fit "en_".
  std::string name;
  for (const std::string& part : Split(ToLower(locale), "_-.@:")) {
    name += part + "_";
  }
  // "zh-Hans-HK" gives "zh_hans_hk_", so the script decides before the region is looked at. An
  // empty name fits nothing and ends as `Unknown`.
  const auto* found = std::ranges::find_if(kPrefixes, [&](const auto& entry) { return name.starts_with(entry.first); });
  return found == std::end(kPrefixes) ? Unknown : found->second;
}

}  // namespace lh
