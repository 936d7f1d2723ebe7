/*
 * Checks an authored tutorial step before it is played. Fault walks the pages in order and hands
 * each to FaultOfItem, which passes its action on to FaultOfAction and that each light to
 * FaultOfLight. The first problem found comes back as text and ends the search; an empty optional
 * means that none was found.
 */
#include "home_ui/ftue/ftue_data.h"

#include "platform/core/format.h"

namespace lh {
namespace {

using FTUE = FtueData::FTUE;

/// Two vectors are the same when they lie closer than this, squared.
constexpr float kSameVectorSquared = 9.99999944e-11f;

// Compares the squared length, which spares a square root: a length of 0.000005 gives 2.5e-11 and
// counts as zero, 0.00002 gives 4e-10 and does not.
bool IsZero(Vec3 vector) {
  return vector.x * vector.x + vector.y * vector.y + vector.z * vector.z < kSameVectorSquared;
}

// Both ends are included. It relies on the enumerators being declared in rising order without
// gaps, so a new one added at either end needs the bounds at the callers changed.
template <class E>
bool Within(E value, E least, E most) {
  return value >= least && value <= most;
}

std::optional<std::string> FaultOfLight(const FTUE::Action::LightObj& light) {
  // None is -1 here and passes, since a light need not name a cell; column 12 is refused.
  if (!Within(light.gameX, FTUE::GameX::None, FTUE::GameX::x11) ||
      !Within(light.gameY, FTUE::GameY::None, FTUE::GameY::y8)) {
    return Format("it lights the cell {0},{1}, outside columns 0 to 11 and rows 0 to 8", static_cast<int>(light.gameX),
                  static_cast<int>(light.gameY));
  }
  if (!Within(light.roomLayer, FTUE::RoomLayer::None, FTUE::RoomLayer::Layer20)) {
    return Format("it lights the room layer {0}, outside 1 to 20", static_cast<int>(light.roomLayer));
  }
  // Finger10 is the upper bound, so Max, which follows it, is refused.
  if (!Within(light.fingerOrder, FTUE::FingerOrder::None, FTUE::FingerOrder::Finger10)) {
    return Format("its finger order {0} is outside 1 to 10", static_cast<int>(light.fingerOrder));
  }
  return std::nullopt;
}

bool PointsAtSomething(const FTUE::Action& action) {
  for (const FTUE::Action::LightObj& light : action.lightObjPaths) {
    if (light.fingerOrder != FTUE::FingerOrder::None) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> FaultOfAction(const FTUE::Action& action) {
  if (!Within(action.continueType, FTUE::ContinueType::ClickAny, FTUE::ContinueType::DoubleClick) ||
      !Within(action.fingerTo, FTUE::FingerType::None, FTUE::FingerType::PathMove) ||
      !Within(action.lightMode, FTUE::LightType::None, FTUE::LightType::Room)) {
    return "its action, finger or light is of no known kind";
  }
  // Any order but None satisfies this test, even one out of range; the loop below then refuses
  // that one.
  if (action.fingerTo != FTUE::FingerType::None && !PointsAtSomething(action)) {
    return "its finger has no target with a finger order";
  }
  for (const FTUE::Action::LightObj& light : action.lightObjPaths) {
    if (std::optional<std::string> fault = FaultOfLight(light)) {
      return fault;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FaultOfItem(const FTUE::Item& item) {
  if (item.contents.empty()) {
    return "it has no text";
  }
  for (const FTUE::LanguageContent& content : item.contents) {
    if (content.key.empty()) {
      return "a text has no key";
    }
  }
  if (!Within(item.view.anchor, FTUE::ViewAnchor::Center, FTUE::ViewAnchor::BottomRight)) {
    return Format("its anchor {0} is none of the nine", static_cast<int>(item.view.anchor));
  }
  return FaultOfAction(item.action);
}

}  // namespace

bool FtueData::FTUE::ViewData::IsEmpty() const {
  return IsZero(pos) && IsZero(scale) && IsZero(rotation);
}

std::optional<std::string> FtueData::FTUE::Fault() const {
  if (items.empty()) {
    return "it has no page";
  }
  for (size_t index = 0; index < items.size(); ++index) {
    if (std::optional<std::string> fault = FaultOfItem(items[index])) {
      // Pages are counted from 1 for the reader, so a fault in items[0] reads "page 1: it has no
      // text".
      return Format("page {0}: {1}", static_cast<int>(index + 1), *fault);
    }
  }
  return std::nullopt;
}

}  // namespace lh
