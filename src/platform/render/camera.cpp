/*
 * Maps between world units and picture pixels for a flat view, and reads the camera's settings
 * from attributes. Both directions rest on one matrix, built from the node's position, its z turn
 * and the size, so they stay inverse to each other. It works in doubles, and `WorldToScreen`
 * narrows to floats only at the end.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/attributes.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

constexpr float kSmallestSize = 1e-4f;
constexpr int kLayerCount = 32;

uint32_t ReadLayerMask(const Attributes& attributes) {
  uint32_t mask = 0;
  for (const float layer : attributes.Get("layers", std::vector<float>())) {
    // Negated so that a value that is not a number is rejected too. Layers 0 and 3 give the mask 1
    // + 8 = 9; an empty list gives 0, which shows nothing.
    if (!(layer >= 0 && layer < kLayerCount)) {
      attributes.Reject("layers", "layer numbers from 0 to 31");
    }
    mask |= 1u << static_cast<int>(layer);
  }
  return mask;
}

}  // namespace

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras = Scene::Each<Camera>();
  // By id among equals, so that switching a camera off and on again does not move it.
  std::ranges::stable_sort(
      cameras, {}, [](const Ref<Camera>& camera) { return std::pair(camera->Order(), camera->GetNode()->Id()); });
  return cameras;
}

void Camera::SetSize(float size) {
  // Keeps the division in `WorldToPixels` away from zero. With the arguments in this order, a size
  // that is not a number also gives the smallest.
  m_size = std::max(kSmallestSize, size);
}

Vec2 Camera::ViewSize() const {
  return Vec2(Screen::Aspect(), 1) * (2 * m_size);
}

DMat4 Camera::WorldToPixels(IVec2 picture_size) const {
  // A size of 540 on a picture 1080 high gives one pixel per unit.
  const double pixels_per_unit = picture_size.y / (2.0 * m_size);
  const double turn = glm::radians(static_cast<double>(GetNode()->WorldAngles().z));
  // Points go through these steps from last to first: relative to the camera, turned back, scaled,
  // then moved to the picture's centre. The scale leaves z alone, so it stays a distance in world
  // units.
  DMat4 matrix = glm::translate(DMat4(1), DVec3(DVec2(picture_size) / 2.0, 0));
  matrix = glm::scale(matrix, DVec3(pixels_per_unit, pixels_per_unit, 1));
  matrix = glm::rotate(matrix, -turn, DVec3(0, 0, 1));
  return glm::translate(matrix, -GetNode()->WorldPosition());
}

Vec3 Camera::WorldToScreen(DVec3 world_point) const {
  return Vec3(WorldToPixels(Screen::Size()) * glm::dvec4(world_point, 1));
}

DVec3 Camera::ScreenToWorld(Vec3 screen_point) const {
  return DVec3(glm::inverse(WorldToPixels(Screen::Size())) * glm::dvec4(screen_point, 1));
}

DVec3 Camera::ScreenToWorld(Vec2 screen_point) const {
  // The camera turns only about z, so x and y are the same at any depth and z can simply be
  // replaced.
  return {DVec2(ScreenToWorld(Vec3(screen_point, 0))), 0};
}

std::shared_ptr<Texture> Camera::Capture(IVec2 size) const {
  return Texture::FromDrawing(Renderer::Record(*this, glm::max(size, 1)));
}

void Camera::Configure(const Attributes& attributes) {
  SetSize(attributes.Get("size", m_size));
  attributes.Read("order", m_order);
  if (attributes.Has("layers")) {
    m_layer_mask = ReadLayerMask(attributes);
  }
  if (Color background; attributes.Read("background", background)) {
    m_background = background;
  }
}

}  // namespace lh
