/*
 * Turns words such as "top-left" into points from (0, 0) at the bottom left to (1, 1) at the top
 * right, by themselves or out of an attribute.
 */
#include "platform/scene/alignment.h"

#include "platform/scene/attributes.h"

namespace lh {

std::optional<Vec2> AlignmentNamed(std::string_view word) {
  static const std::pair<std::string_view, Vec2> kPoints[] = {
      {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
      {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
      {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
  };
  for (const auto& [name, point] : kPoints) {
    if (name == word) {
      return point;
    }
  }
  return std::nullopt;
}

bool ReadAlignment(const Attributes& attributes, std::string_view name, Vec2& target) {
  const std::optional<std::string> word = attributes.Text(name);
  // Without the attribute the target is left alone, so a default set beforehand stands.
  if (!word) {
    return false;
  }
  const std::optional<Vec2> point = AlignmentNamed(*word);
  if (!point) {
    // An unknown word must not get past this call, since the point is empty.
    attributes.Reject(name, "center, a side such as left, or a corner such as top-left");
  }
  target = *point;
  return true;
}

}  // namespace lh
