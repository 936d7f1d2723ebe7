#pragma once

#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

/// A kind of effect. Its emitters are written like the lines of an effect source: a node name, then the settings, with
/// lengths in design pixels. They are listed from back to front, and the last is the main one, which a source adjusts.
struct EffectFamily {
  std::string_view name;
  std::vector<std::string_view> emitters;
};

/// Throws, listing the families, when there is none of that name.
const EffectFamily& FindEffectFamily(std::string_view name, const Location& where);

}  // namespace lh::bake
