#pragma once

#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"

namespace lh {

class Camera;

/// Turns the scene into pictures, in two steps. Recording sorts and batches what the cameras see into a `DrawList`, and
/// needs no graphics card; only playing that list does.
class Renderer {
 public:
  /// Draws the running cameras to the window and shows the result. Does nothing without a visible window.
  static void DrawFrame();

  /// What the screen shows now, at the size of `Screen`, with or without a window. Throws `DisplayError` when there
  /// is no OpenGL.
  static Bitmap CaptureScreen();

  /// What the running cameras draw now, over black. Its `DrawCalls` tell what a frame costs.
  static DrawList RecordScreen();
  /// What one camera draws now, over nothing.
  static DrawList Record(const Camera& camera, IVec2 size);

  /// Plays a recorded list into a picture that nobody sees, and waits until the drawing is done: what a frame costs
  /// to draw, for measurements. Throws `DisplayError` when there is no OpenGL.
  static void DrawUnseen(const DrawList& list);
  /// Waits until everything drawn so far is done.
  static void WaitForDrawing();
};

}  // namespace lh
