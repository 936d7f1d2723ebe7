/*
 * Reads the camera's move times and easing curves from the layout's attributes, keeping the
 * defaults for curves that are not given.
 */
#include "home/map/camera_focus_curve.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/attributes.h"

namespace lh {
namespace {

void ReadCurve(const Attributes& attributes, std::string_view name, Curve& target) {
  std::string text;
  // An absent attribute leaves the default curve, while text that does not parse throws instead of
  // quietly falling back.
  if (!attributes.Read(name, text)) {
    return;
  }
  if (const std::optional<Curve> curve = Curve::Parse(text)) {
    target = *curve;
    return;
  }
  throw std::invalid_argument("CameraFocusCurve: unreadable curve in " + std::string(name));
}

}  // namespace

void CameraFocusCurve::Configure(const Attributes& attributes) {
  attributes.Read("focusDuration", focusDuration);
  attributes.Read("backDuration", backDuration);
  ReadCurve(attributes, "focusCurve", focusCurve);
  ReadCurve(attributes, "backCurve", backCurve);
}

}  // namespace lh
