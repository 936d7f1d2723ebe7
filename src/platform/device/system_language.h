#pragma once

#include <string_view>

#include "platform/core/enum_names.h"

namespace lh {

/// The device languages that the game tells apart. The numbers are stored with teams and their members. `Chinese` is
/// for a device that does not say which script.
LH_ENUM(SystemLanguage, Afrikaans = 0, Chinese = 6, English = 10, French = 14, German = 15, Indonesian = 20,
        Italian = 21, Japanese = 22, Korean = 23, Polish = 27, Portuguese = 28, Russian = 30, Spanish = 34, Thai = 36,
        Turkish = 37, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42);

/// For a locale name such as "pt_BR.UTF-8" or "zh-Hant".
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace lh
