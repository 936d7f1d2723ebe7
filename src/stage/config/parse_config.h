#pragma once

#include <optional>
#include <string_view>

#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"

namespace lh {

/// The record in a remote flag or a downloaded table. A blank text gives none; so does a malformed one, with an error
/// line under the tag.
template <class T>
std::optional<T> ParseConfig(std::string_view tag, std::string_view name, std::string_view text) {
  if (IsBlank(text)) {
    return std::nullopt;
  }
  try {
    return FromJsonText<T>(text);
  } catch (const JsonError& error) {
    GameDebug::LogError(tag, Format("{0} is malformed: {1}", name, error.what()));
    return std::nullopt;
  }
}

}  // namespace lh
