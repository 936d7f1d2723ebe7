#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

/// One pixel, eight bits a channel.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Pixel&) const = default;
};

/// A rectangle of whole pixels in a picture, measured from the picture's top left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

/// A picture in memory: rows from the top down, with colours not multiplied by alpha, just as a PNG file has them.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  /// None if the bytes are not a whole PNG file.
  static std::optional<Bitmap> FromPng(std::string_view png);
  std::string ToPng() const;
  /// Replaces the file. False if it could not be written.
  [[nodiscard]] bool SavePng(const std::filesystem::path& path) const;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  Pixel& At(int x, int y) { return m_pixels[IndexOf(x, y)]; }
  const Pixel& At(int x, int y) const { return m_pixels[IndexOf(x, y)]; }
  std::span<Pixel> Pixels() { return m_pixels; }
  std::span<const Pixel> Pixels() const { return m_pixels; }

  /// Copies `source` over this picture with its top left corner at (x, y). What does not fit is left out.
  void Paste(const Bitmap& source, int x, int y);

 private:
  size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

  int m_width = 0;
  int m_height = 0;
  std::vector<Pixel> m_pixels;
};

}  // namespace lh
