#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/callback.h"
#include "platform/scene/component.h"

namespace lh {

class Camera;
class Texture;

/// Takes one picture of the camera on its node, off the screen, and hands it to a callback. A capture spans two
/// frames: the request switches the node on, and the next frame takes the picture, runs the callback while `screen`
/// holds it, and puts the node back as it was. With `screenShot` set the picture is also kept as "Screenshot.png" in
/// the data folder.
class RenderTex final : public Component {
 public:
  static constexpr const char* kFileName = "Screenshot.png";

  /// Whether the device can draw a camera into a picture at all.
  static bool IsSuppoort();

  /// A second call before the picture is taken replaces the first's size and callback.
  void Clip(int width, int height, Action callback);
  /// Writes `screen` to the data folder and lets it go. A write that fails is logged with its reason.
  void ScreenShot();
  /// Replaces a PNG file in the data folder; a failure is a warning that names its reason.
  static void KeepPicture(const Texture& picture, const std::string& fileName);

  /// The picture of the capture under way, or of the last one until it is let go.
  std::shared_ptr<Texture> screen;
  /// Once set it stays set.
  bool screenShot = false;

 private:
  void Start() override;
  void LateUpdate() override;

  void TakePicture();
  void FinishClip();

  Ref<Camera> m_camera;
  Action m_callback;
  bool m_isClip = false;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
  /// The frame of the request; the picture is taken in a later one.
  int64_t m_requestFrame = 0;
  bool m_requested = false;
  /// Whether the node was switched on before the request, as the scene's camera is.
  bool m_wasActive = false;
};

}  // namespace lh
