#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/render/bitmap.h"

namespace lh {

struct DrawList;

/// A picture that can be drawn: an atlas page, a sheet of glyphs, what a camera saw. A texture does no work until it
/// must. It is decoded when its pixels are first needed and reaches the graphics card when it is first drawn, so a run
/// that draws nothing never starts OpenGL.
class Texture final : public Asset {
 public:
  /// Whether smaller copies are kept for drawing far below full size. They are remade after every `Update`, and they
  /// blend neighbours up to four pixels apart: keep that much space between the pictures of an atlas.
  enum class Mipmaps { No, Yes };

  /// None if the bytes do not begin like a PNG file of a usable size. Damage further in is logged on first use.
  static std::shared_ptr<Texture> FromPng(std::string png, Mipmaps mipmaps = Mipmaps::Yes);
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, Mipmaps mipmaps = Mipmaps::No);
  /// The picture that `drawing` gives. See `Camera::Capture`.
  static std::shared_ptr<Texture> FromDrawing(DrawList drawing);
  /// One opaque white pixel, for plain rectangles.
  static const std::shared_ptr<Texture>& White();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  /// Whether the texture was made by `FromPng` from these very bytes.
  bool IsFromPng(std::string_view png) const { return !m_png.empty() && m_png == png; }

  const Bitmap& Pixels() const;
  /// From 0 to 1, and 0 outside the picture. Rows count from the top.
  float AlphaAt(int x, int y) const;
  /// Replaces the pixels under `patch`, whose top left corner goes to (x, y).
  void Update(const Bitmap& patch, int x, int y);

  /// For the renderer: the OpenGL name of the texture, uploaded and up to date.
  unsigned Uploaded() const;

 private:
  Texture(int width, int height, Mipmaps mipmaps);

  Bitmap Decode() const;
  void PlayDrawing() const;

  int m_width;
  int m_height;
  Mipmaps m_mipmaps;
  std::string m_png;
  mutable std::unique_ptr<DrawList> m_drawing;
  mutable std::optional<Bitmap> m_pixels;
  mutable unsigned m_gl_name = 0;
  /// The rows that changed since the upload, from the first to before the last.
  mutable int m_stale_top = 0;
  mutable int m_stale_bottom = 0;
};

}  // namespace lh
