/*
 * Takes a picture through the node's camera and lets the caller use it in a callback. Clip stores
 * the request and switches the node on, LateUpdate captures in a later frame, and FinishClip runs
 * the callback, restores the node's active state and then saves or drops the picture. The callback
 * must take what it needs from screen, which is emptied right after.
 */
#include "home_ui/photo/render_tex.h"

#include <exception>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

namespace lh {

bool RenderTex::IsSuppoort() {
  return Device::Facts().render_textures;
}

void RenderTex::Start() {
  if (IsSuppoort()) {
    m_camera = GetNode()->Get<Camera>();
  }
}

void RenderTex::Clip(int width, int height, Action callback) {
  m_textureWidth = width;
  m_textureHeight = height;
  m_callback = std::move(callback);
  // A second Clip before the capture finds the node switched on by the first, so the state noted
  // then is kept.
  if (!m_requested) {
    m_wasActive = GetNode()->IsActiveSelf();
  }
  m_requested = true;
  m_requestFrame = Time::FrameCount();
  GetNode()->SetActive(true);
}

void RenderTex::LateUpdate() {
  // A request made in frame 100 is served in frame 101 at the earliest.
  if (m_requested && Time::FrameCount() > m_requestFrame) {
    m_requested = false;
    TakePicture();
    FinishClip();
  }
}

void RenderTex::TakePicture() {
  if (!m_camera) {
    m_camera = GetNode()->Get<Camera>();
  }
  screen.reset();
  if (m_camera) {
    screen = m_camera->Capture({m_textureWidth, m_textureHeight});
    m_isClip = true;
  }
}

void RenderTex::FinishClip() {
  if (!m_isClip) {
    return;
  }
  m_isClip = false;
  // The copy keeps the action alive if it calls Clip, which overwrites m_callback.
  const Action callback = m_callback;
  callback();
  GetNode()->SetActive(m_wasActive);
  if (screenShot) {
    ScreenShot();
  } else {
    screen.reset();
  }
}

void RenderTex::ScreenShot() {
  if (const std::shared_ptr<Texture> picture = std::exchange(screen, nullptr)) {
    KeepPicture(*picture, kFileName);
  }
}

void RenderTex::KeepPicture(const Texture& picture, const std::string& fileName) {
  try {
    WriteFileAtomically(DataFolder::Path() / fileName, picture.Pixels().ToPng());
  } catch (const std::exception& error) {
    // The photo is still shown; only the copy on disk is missing.
    Log::Warning("The photo " + fileName + " could not be kept: " + error.what());
  }
}

}  // namespace lh
