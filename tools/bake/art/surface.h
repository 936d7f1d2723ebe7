#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <cairo.h>

namespace lh::bake {

/// A picture in memory while it is being baked. It starts out transparent, and keeps its pixels as the drawing library
/// does: 0xAARRGGBB with the colour multiplied by the alpha.
class Surface {
 public:
  using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

  Surface(int width, int height);

  /// Draws an SVG document so that it fills the picture. Throws `std::runtime_error` for one that cannot be drawn.
  static Surface FromSvg(std::string_view svg, int width, int height);
  /// Throws `std::runtime_error` for a damaged file.
  static Surface FromPng(std::string_view png);
  std::string ToPng() const;

  int Width() const { return cairo_image_surface_get_width(Handle()); }
  int Height() const { return cairo_image_surface_get_height(Handle()); }
  bool IsBlank() const;

  /// Copies `source` to (x, y) and repeats its outermost pixels `margin` further, so that filtering at its edge never
  /// meets a neighbour.
  void Paste(const Surface& source, int x, int y, int margin);

  cairo_surface_t* Handle() const { return m_surface.get(); }
  Pen NewPen() { return {cairo_create(Handle()), &cairo_destroy}; }

 private:
  explicit Surface(cairo_surface_t* surface);

  uint32_t* Row(int y) const;

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
};

}  // namespace lh::bake
