#pragma once

/// The renderer's programs, in the OpenGL ES shading language.
namespace lh::shaders {

inline constexpr char kPreamble[] = "#version 300 es\nprecision highp float;\n";

/// `u_pixels` takes pixels to clip space: a scale in xy and an offset in zw.
inline constexpr char kShapeVertex[] = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_grey;
uniform vec4 u_pixels;
out vec2 v_uv;
out vec4 v_color;
flat out float v_grey;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_grey = a_grey;
  gl_Position = vec4(a_position * u_pixels.xy + u_pixels.zw, 0.0, 1.0);
})";

/// The bias picks the sharper of two mipmaps. Blending both would take twice as long without a graphics card.
inline constexpr char kPaintFragment[] = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
flat in float v_grey;
out vec4 o_color;
void main() {
  vec4 color = texture(u_texture, v_uv, -0.45) * v_color;
  float brightness = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  o_color = vec4(mix(color.rgb, vec3(brightness), v_grey), color.a);
})";

/// Half a step of slack lets a cut-off of 1 accept opaque pixels; clear ones never count, even for a cut-off of 0.
inline constexpr char kMaskFragment[] = R"(
uniform sampler2D u_texture;
uniform float u_cutoff;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  const float kHalfStep = 0.5 / 255.0;
  if (texture(u_texture, v_uv, -0.45).a < max(u_cutoff - kHalfStep, kHalfStep)) {
    discard;
  }
  o_color = v_color;
})";

/// One triangle that covers the whole picture.
inline constexpr char kFilterVertex[] = R"(
out vec2 v_uv;
void main() {
  v_uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
})";

/// `u_span` takes texture coordinates to fractions of the width, y up. `u_ring` is radius, thickness and strength.
inline constexpr char kShockWaveFragment[] = R"(
uniform sampler2D u_texture;
uniform vec2 u_span;
uniform vec2 u_center;
uniform vec3 u_ring;
in vec2 v_uv;
out vec4 o_color;
void main() {
  vec2 from_center = (v_uv - 0.5) * u_span + 0.5 - u_center;
  float reach = max(length(from_center), 1e-4);
  float across = clamp((reach - u_ring.x) / u_ring.y, -1.0, 1.0);
  // One smooth swell and trough, at rest on the radius and at both rims, scaled to a peak of 1.
  float fade = 1.0 - across * across;
  float swell = 3.49 * across * fade * fade;
  o_color = texture(u_texture, v_uv - from_center / reach * swell * u_ring.z / u_span);
})";

}  // namespace lh::shaders
