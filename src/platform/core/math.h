#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace lh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;

/// World space needs doubles: the board stands far from the origin.
using DVec2 = glm::dvec2;
using DVec3 = glm::dvec3;
using DMat4 = glm::dmat4;

/// Straight (not premultiplied) red, green, blue and alpha from 0 to 1. The default is opaque white.
struct Color {
  /// Reads "#rgb", "#rrggbb", "#rrggbbaa" or a common colour name.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return Min() + Size() * 0.5f; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Rect Intersection(const Rect& o) const { return FromCorners(glm::max(Min(), o.Min()), glm::min(Max(), o.Max())); }
  bool operator==(const Rect&) const = default;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

constexpr float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

/// Not clamped: a `t` outside 0 to 1 overshoots.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

inline DVec3 Lerp(const DVec3& from, const DVec3& to, float t) {
  return from + (to - from) * static_cast<double>(t);
}

inline Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// The direction of a vector; zero for one that is too short to have any.
template <class Vector>
Vector Normalized(const Vector& vector) {
  constexpr float kShortest = 1e-5f;
  const auto length = glm::length(vector);
  return length > kShortest ? vector / length : Vector(0);
}

}  // namespace lh
