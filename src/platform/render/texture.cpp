/*
 * Holds a picture in the form in which it came, as PNG bytes, pixels or a drawing, and converts it
 * only on demand. Asking for the OpenGL name creates the texture and fills it the first time;
 * asking for pixels decodes the PNG or reads the texture back, and keeps the result. Updates
 * change the kept pixels and widen one range of stale rows, which the next request for the name
 * uploads.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/gpu.h"

namespace lh {
namespace {

/// A PNG file opens with its signature and the start of its header chunk; the width and the height come next.
constexpr std::string_view kPngStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
constexpr size_t kNumberBytes = 4;
constexpr uint32_t kLargestSide = 8192;

/// The width (0) or the height (1) that a PNG file declares, or 0 if it is unusable.
int DeclaredSide(std::string_view png, size_t index) {
  if (!png.starts_with(kPngStart) || png.size() < kPngStart.size() + 2 * kNumberBytes) {
    return 0;
  }
  uint32_t side = 0;
  for (const char byte : png.substr(kPngStart.size() + index * kNumberBytes, kNumberBytes)) {
    // The highest byte comes first: 0, 0, 1, 44 gives 300. Without the cast a byte above 127 could
    // turn negative and spoil the higher bits.
    side = side << 8 | static_cast<uint8_t>(byte);
  }
  return side <= kLargestSide ? static_cast<int>(side) : 0;
}

}  // namespace

Texture::Texture(int width, int height, Mipmaps mipmaps) : m_width(width), m_height(height), m_mipmaps(mipmaps) {}

Texture::~Texture() {
  // Zero means that it never reached the graphics card, so there is nothing to release.
  if (m_gl_name != 0) {
    Gpu::ReleaseTexture(m_gl_name);
  }
}

std::shared_ptr<Texture> Texture::FromPng(std::string png, Mipmaps mipmaps) {
  const int width = DeclaredSide(png, 0);
  const int height = DeclaredSide(png, 1);
  if (width == 0 || height == 0) {
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(width, height, mipmaps));
  texture->m_png = std::move(png);
  return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, Mipmaps mipmaps) {
  std::shared_ptr<Texture> texture(new Texture(bitmap.Width(), bitmap.Height(), mipmaps));
  texture->m_pixels = std::move(bitmap);
  return texture;
}

std::shared_ptr<Texture> Texture::FromDrawing(DrawList drawing) {
  std::shared_ptr<Texture> texture(new Texture(drawing.size.x, drawing.size.y, Mipmaps::No));
  texture->m_drawing = std::make_unique<DrawList>(std::move(drawing));
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}));
  return white;
}

const Bitmap& Texture::Pixels() const {
  if (!m_pixels) {
    // With neither pixels nor PNG bytes the texture came from a drawing, which has to be played on
    // the card before it can be read back.
    m_pixels = m_png.empty() ? Gpu::ReadTexture(Uploaded(), {m_width, m_height}) : Decode();
  }
  return *m_pixels;
}

float Texture::AlphaAt(int x, int y) const {
  const Bitmap& pixels = Pixels();
  return pixels.Contains(x, y) ? pixels.At(x, y).a / 255.0f : 0.0f;
}

void Texture::Update(const Bitmap& patch, int x, int y) {
  // Called for its effect: the patch needs the whole picture in memory to be pasted into.
  Pixels();
  m_pixels->Paste(patch, x, y);
  const int top = std::clamp(y, 0, m_height);
  const int bottom = std::clamp(y + patch.Height(), 0, m_height);
  // Equal bounds mean that no row is stale, and their value must then not be merged. Otherwise the
  // range grows to span both: rows 10 to 20 and then 40 to 50 give 10 to 50, with the untouched
  // rows between.
  const bool was_fresh = m_stale_top == m_stale_bottom;
  m_stale_top = was_fresh ? top : std::min(m_stale_top, top);
  m_stale_bottom = was_fresh ? bottom : std::max(m_stale_bottom, bottom);
}

unsigned Texture::Uploaded() const {
  // The first upload sends the whole picture, and prefers kept pixels to the PNG because they may
  // hold updates made before it.
  if (m_gl_name == 0) {
    m_gl_name = Gpu::CreateTexture({m_width, m_height}, m_mipmaps);
    if (m_drawing) {
      PlayDrawing();
    } else if (m_pixels) {
      Gpu::UploadRows(m_gl_name, *m_pixels, 0, m_height, m_mipmaps);
    } else {
      // Atlas pages are large and few are ever read back, so the decoded pixels are not kept.
      Gpu::UploadAll(m_gl_name, Decode(), m_mipmaps);
    }
  } else if (m_stale_top != m_stale_bottom) {
    Gpu::UploadRows(m_gl_name, *m_pixels, m_stale_top, m_stale_bottom, m_mipmaps);
  }
  // Empties the range after either kind of upload.
  m_stale_top = m_stale_bottom;
  return m_gl_name;
}

Bitmap Texture::Decode() const {
  std::optional<Bitmap> bitmap = Bitmap::FromPng(m_png);
  if (!bitmap) {
    Log::Error("The picture \"" + Name() + "\" is damaged");
    // A bitmap of the declared size takes its place, so that the width and height already given
    // out still hold.
    return Bitmap(m_width, m_height);
  }
  return std::move(*bitmap);
}

void Texture::PlayDrawing() const {
  Gpu::DrawToTexture(*m_drawing, m_gl_name);
  // A drawing is played once; from then on the picture lives on the card until its pixels are read
  // back.
  m_drawing.reset();
}

}  // namespace lh
