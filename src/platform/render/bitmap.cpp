/*
 * Turns PNG bytes into rows of pixels and back through SDL surfaces, and copies one picture into
 * another. Decoding copies the pixels out of the surface, while encoding lends them to one and
 * gathers the output in a string. Saving encodes first, so a picture that can't be encoded leaves
 * the file untouched.
 */
#include "platform/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace lh {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

Surface Own(SDL_Surface* surface) {
  return {surface, &SDL_FreeSurface};
}

/// A stream that appends what is written to `bytes`.
Stream StreamInto(std::string& bytes) {
  // No read or close handler is set, so this must be released with `SDL_FreeRW`, not
  // `SDL_RWclose`. `bytes` must outlive the stream.
  Stream stream(SDL_AllocRW(), &SDL_FreeRW);
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  return stream;
}

}  // namespace

// The pixel count uses the clamped members, which are declared before `m_pixels`; a negative side
// gives an empty picture.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, fill) {}

std::optional<Bitmap> Bitmap::FromPng(std::string_view png) {
  SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (!stream) {
    return std::nullopt;
  }
  Surface surface = Own(IMG_LoadPNG_RW(stream));
  SDL_RWclose(stream);
  // RGBA32 means the bytes r, g, b, a in memory on any machine, which is the layout of `Pixel`.
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = Own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) {
    return std::nullopt;
  }
  Bitmap bitmap(surface->w, surface->h);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied singly because a surface may pad them: `pitch` can exceed the width in
    // bytes.
    const char* row = static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    std::memcpy(&bitmap.At(0, y), row, surface->w * sizeof(Pixel));
  }
  return bitmap;
}

std::string Bitmap::ToPng() const {
  constexpr int kPixelBytes = sizeof(Pixel);
  // The surface borrows the pixels, and is only read.
  const Surface surface =
      Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(m_pixels.data()), m_width, m_height, kPixelBytes * 8,
                                             m_width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
  std::string png;
  // The 0 tells SDL_image not to close the stream, which its owner frees.
  if (!surface || IMG_SavePNG_RW(surface.get(), StreamInto(png).get(), 0) != 0) {
    return {};
  }
  return png;
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
  const std::string png = ToPng();
  if (png.empty()) {
    return false;
  }
  std::ofstream file(path, std::ios::binary);
  file << png;
  // Closing flushes the buffer, so that a late write error still shows in `good()`.
  file.close();
  return file.good();
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + source.m_width, m_width);
  const int bottom = std::min(y + source.m_height, m_height);
  // A source 4 wide pasted at x = -1 has left 0 and right 3 in a wide enough picture: its columns
  // 1 to 3 land in columns 0 to 2.
  for (int row = std::max(y, 0); row < bottom && left < right; ++row) {
    std::copy_n(&source.At(left - x, row - y), right - left, &At(left, row));
  }
}

}  // namespace lh
