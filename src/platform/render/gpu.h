#pragma once

#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"

namespace lh {

/// Everything that speaks OpenGL; only the renderer's own sources use it. Each call but `ReleaseTexture` starts a
/// context if there is none, and so may throw `DisplayError`. On the card a texture has its top row first and its
/// colours multiplied by alpha.
class Gpu {
 public:
  /// The name of a new texture, whose pixels are yet to be uploaded or drawn.
  static unsigned CreateTexture(IVec2 size, Texture::Mipmaps mipmaps);
  /// Frees it before the next drawing. Safe at any time, even while the process ends.
  static void ReleaseTexture(unsigned texture);

  /// Copies the rows from `top` to before `bottom` out of a picture of the texture's size.
  static void UploadRows(unsigned texture, const Bitmap& pixels, int top, int bottom, Texture::Mipmaps mipmaps);
  /// The same for a whole picture that is no longer needed, which saves a copy of it.
  static void UploadAll(unsigned texture, Bitmap pixels, Texture::Mipmaps mipmaps);
  static Bitmap ReadTexture(unsigned texture, IVec2 size);

  static void DrawToTexture(const DrawList& list, unsigned texture);
  static void DrawToWindow(const DrawList& list);
  /// Waits until everything asked of the card so far is done.
  static void Finish();
};

}  // namespace lh
