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

/// A pencil sketch of the picture on paper. `u_span` takes texture coordinates to fractions of the width, y up;
/// `u_texel` is one pixel. The strokes follow the changes of brightness, the hatching its dark parts, and both fade
/// towards the corners, where the paper turns into the back colour.
inline constexpr char kPaperFragment[] = R"(
uniform sampler2D u_texture;
uniform vec2 u_span;
uniform vec2 u_texel;
uniform vec2 u_pencil;
uniform float u_intensity;
uniform float u_phase;
uniform vec2 u_corner;
uniform float u_blend;
uniform vec3 u_paper;
uniform vec3 u_back;
uniform vec3 u_ink;
in vec2 v_uv;
out vec4 o_color;
float brightness(vec2 uv) {
  return dot(texture(u_texture, uv).rgb, vec3(0.299, 0.587, 0.114));
}
float grain(vec2 cell) {
  return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}
// How sharply the brightness changes about a point, on a ring of the pencil's width.
float outline(vec2 uv, vec2 reach) {
  float l = brightness(uv - vec2(reach.x, 0.0));
  float r = brightness(uv + vec2(reach.x, 0.0));
  float d = brightness(uv - vec2(0.0, reach.y));
  float u = brightness(uv + vec2(0.0, reach.y));
  float ld = brightness(uv - reach);
  float ru = brightness(uv + reach);
  float lu = brightness(uv + vec2(-reach.x, reach.y));
  float rd = brightness(uv + vec2(reach.x, -reach.y));
  float across = (ru + 2.0 * r + rd) - (lu + 2.0 * l + ld);
  float up = (lu + 2.0 * u + ru) - (ld + 2.0 * d + rd);
  return length(vec2(across, up));
}
void main() {
  vec4 picture = texture(u_texture, v_uv);
  float light = brightness(v_uv);
  vec2 pixel = v_uv / u_texel;
  float pose = floor(u_phase);
  // A hand never draws a straight line: each stroke wavers by a pixel or so.
  vec2 wobble = (vec2(grain(floor(pixel / 9.0) + pose), grain(floor(pixel / 9.0) + pose + 17.0)) - 0.5) * u_texel;
  vec2 reach = max(vec2(u_pencil.x * (1.0 + u_pencil.y * light)) / abs(u_span), u_texel);
  float stroke = smoothstep(0.12, 0.5, outline(v_uv + wobble, reach));
  float shade = 1.0 - light;
  float hatch = step(0.62, fract((pixel.x + pixel.y) / 7.0 + grain(vec2(floor(pixel.y / 23.0), pose)) * 0.3));
  float cross = step(0.62, fract((pixel.x - pixel.y) / 7.0));
  float hatching = hatch * smoothstep(0.35, 0.6, shade) + cross * smoothstep(0.6, 0.85, shade);
  vec2 from_center = (v_uv - 0.5) * u_span;
  float edge = smoothstep(0.3, 0.75, length(from_center * vec2(1.0, 1.15)));
  float ink = clamp((stroke + 0.55 * hatching) * u_intensity * (1.0 - u_corner.x * edge), 0.0, 1.0);
  vec3 paper = mix(u_paper, u_back, u_corner.y * edge) * (0.95 + 0.05 * grain(floor(pixel / 2.0)));
  vec3 drawing = mix(paper, u_ink, ink);
  o_color = vec4(mix(picture.rgb, drawing, u_blend), 1.0);
})";

/// Stretches each channel from the input range to the output range, with a gamma between.
inline constexpr char kLevelsFragment[] = R"(
uniform sampler2D u_texture;
uniform vec2 u_input;
uniform float u_gamma;
uniform vec2 u_output;
in vec2 v_uv;
out vec4 o_color;
void main() {
  vec4 picture = texture(u_texture, v_uv);
  vec3 stretched = clamp((picture.rgb - u_input.x) / max(u_input.y - u_input.x, 1e-4), 0.0, 1.0);
  vec3 toned = pow(stretched, vec3(1.0 / max(u_gamma, 1e-4)));
  o_color = vec4(mix(vec3(u_output.x), vec3(u_output.y), toned), picture.a);
})";

}  // namespace lh::shaders
