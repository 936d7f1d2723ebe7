/*
 * Wraps a cairo image surface with what the baker needs: drawing an SVG through librsvg, reading
 * and writing PNG, and pasting one picture into another. The libraries report failure by a status
 * or a GError, and here both become `std::runtime_error`. Drawing goes through cairo while pasting
 * and the blank test touch the pixels directly, so cairo is told when access changes hands.
 */
#include "bake/art/surface.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <stdexcept>

namespace lh::bake {
namespace {

[[noreturn]] void ThrowAndFree(GError* error) {
  const std::string reason = error ? error->message : "the picture cannot be drawn";
  g_clear_error(&error);
  throw std::runtime_error(reason);
}

cairo_status_t TakeBytes(void* source, unsigned char* bytes, unsigned int count) {
  // The view is the reading position: it shrinks by what was taken, so the next call goes on from
  // there.
  std::string_view& rest = *static_cast<std::string_view*>(source);
  if (rest.size() < count) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::copy_n(rest.begin(), count, bytes);
  rest.remove_prefix(count);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t AppendBytes(void* target, const unsigned char* bytes, unsigned int count) {
  static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(bytes), count);
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(cairo_status_to_string(status));
  }
}

}  // namespace

Surface::Surface(int width, int height) : Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Surface::Surface(cairo_surface_t* surface) : m_surface(surface, &cairo_surface_destroy) {
  // Cairo answers a failure with a surface in an error state rather than null. `m_surface` already
  // owns it here, so it is released when this throws.
  Check(cairo_surface_status(surface));
}

Surface Surface::FromSvg(std::string_view svg, int width, int height) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), &g_object_unref);
  if (!document) {
    ThrowAndFree(error);
  }
  Surface picture(width, height);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(document.get(), picture.NewPen().get(), &viewport, &error)) {
    ThrowAndFree(error);
  }
  cairo_surface_flush(picture.Handle());
  return picture;
}

Surface Surface::FromPng(std::string_view png) {
  return Surface(cairo_image_surface_create_from_png_stream(&TakeBytes, &png));
}

std::string Surface::ToPng() const {
  std::string png;
  Check(cairo_surface_write_to_png_stream(Handle(), &AppendBytes, &png));
  return png;
}

bool Surface::IsBlank() const {
  for (int y = 0; y < Height(); ++y) {
    if (std::any_of(Row(y), Row(y) + Width(), [](uint32_t pixel) { return pixel != 0; })) {
      return false;
    }
  }
  return true;
}

void Surface::Paste(const Surface& source, int x, int y, int margin) {
  const int width = source.Width();
  const int height = source.Height();
  // The caller must leave `margin` pixels of room on every side of the target place. With a height
  // of 10 and a margin of 4 the rows run from -4 to 13: up to 0 they read row 0, and from 9 on row
  // 9.
  for (int row = -margin; row < height + margin; ++row) {
    const uint32_t* from = source.Row(std::clamp(row, 0, height - 1));
    uint32_t* to = Row(y + row) + x;
    std::fill_n(to - margin, margin, from[0]);
    std::copy_n(from, width, to);
    std::fill_n(to + width, margin, from[width - 1]);
  }
  cairo_surface_mark_dirty(Handle());
}

uint32_t* Surface::Row(int y) const {
  const ptrdiff_t stride = cairo_image_surface_get_stride(Handle());
  // The stride counts bytes and may include padding, so it is added before the cast to pixels.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Handle()) + y * stride);
}

}  // namespace lh::bake
