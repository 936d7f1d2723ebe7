#pragma once

#include <string_view>

#include "platform/core/enum_names.h"

namespace lh {

/// The device languages that the game tells apart. The numbers up to `Unknown` are stored with teams and their members;
/// the languages after it only hint at a country. `Chinese` is for a device that does not say which script.
LH_ENUM(SystemLanguage, English = 10, French = 14, German = 15, Japanese = 22, Korean = 23, Portuguese = 28,
        Russian = 30, Spanish = 34, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42, Afrikaans, Chinese,
        Indonesian, Italian, Polish, Thai, Turkish, Vietnamese);

/// For a locale name such as "pt_BR.UTF-8" or "zh-Hant".
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace lh
