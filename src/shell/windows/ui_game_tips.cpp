#include "shell/windows/ui_game_tips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// The steps in which the toast looks for a free height, in the interface's units.
constexpr float kSearchStep = 10;
/// Space kept between the toast and a control.
constexpr float kClearance = 6;
/// A control larger than this share of the toast's window is the ground behind a window, closing it by a tap.
constexpr float kBackdropShare = 0.5f;

/// The rectangle of a box in the space of `root`.
Rect RectIn(const Node& root, const Box& box) {
  const std::array<DVec3, 4> corners = box.WorldCorners();
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const DVec3& corner : corners) {
    const Vec2 point(root.ToLocal(corner));
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

/// What the scrolling views above a node leave of its rectangle.
Rect ClippedRect(const Node& root, const Node& node) {
  Rect rect = RectIn(root, *node.Get<Box>());
  for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
    const Ref<ClipRect> clip = above->Get<ClipRect>();
    if (clip && clip->IsEnabled() && above->Get<Box>()) {
      rect = rect.Intersection(RectIn(root, *above->Get<Box>()));
    }
  }
  return rect;
}

void AddControlsOf(const Node& root, const Node& window, float backdropArea, std::vector<Rect>& controls) {
  window.Visit(Inactive::Skip, [&](const Node& node) {
    if (!node.Get<Control>() || !node.Get<Box>()) {
      return;
    }
    const Rect rect = ClippedRect(root, node);
    if (!rect.IsEmpty() && rect.width * rect.height < backdropArea) {
      controls.push_back(rect);
    }
  });
}

/// The controls that a player can see under the toast, in the space of its window: those of the pop-ups while one is
/// up, else of every window. `settled` tells whether all of those windows stand where they stay, none still opening.
std::vector<Rect> ControlsBelow(const UIWindow& toast, float backdropArea, bool& settled) {
  const UIWindowManager& windows = *UIWindowManager::Instance;
  const Ref<UIWindow> pop = windows.CurrentPop();
  const bool popUpShown = pop && pop->Activite();
  const Ref<Node> normalLayer = windows.layerNormal ? windows.layerNormal->GetNode() : nullptr;
  std::vector<Rect> controls;
  for (const Ref<UIWindow>& window : windows.GetUIWindows()) {
    if (window.Get() == &toast || !window->Activite() || !window->transform || !window->transform->IsActive()) {
      continue;
    }
    if (popUpShown && normalLayer && window->transform->IsWithin(normalLayer)) {
      continue;
    }
    settled &= window->State == UIWindowState::Show;
    AddControlsOf(*toast.transform, *window->transform, backdropArea, controls);
  }
  return controls;
}

bool Overlaps(const Rect& a, const Rect& b) {
  const Rect both = a.Intersection(b);
  return both.width > -kClearance && both.height > -kClearance;
}

bool IsClear(const Rect& toast, const std::vector<Rect>& controls) {
  return std::ranges::none_of(controls, [&toast](const Rect& control) { return Overlaps(toast, control); });
}

Rect Shifted(Rect rect, float dy) {
  rect.y += dy;
  return rect;
}

/// The smallest shift up or down that leaves the toast clear and on the window, if there is one.
std::optional<float> ClearShift(const Rect& toast, const Rect& bounds, const std::vector<Rect>& controls) {
  const float lowest = bounds.y - toast.y;
  const float highest = bounds.Max().y - toast.Max().y;
  const float furthest = std::max(std::abs(lowest), std::abs(highest));
  for (float distance = 0; distance <= furthest; distance += kSearchStep) {
    for (const float dy : {distance, -distance}) {
      if (dy >= lowest && dy <= highest && IsClear(Shifted(toast, dy), controls)) {
        return dy;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void UIGameTips::OnCreate() {
  m_textTips = Find<Text>("TextTips");
  m_icon = Find<Node>("Icon");
  m_toast = Find<Box>("Toast");
  m_usualPosition = m_toast->AnchoredPosition();
}

void UIGameTips::ShowTextTips(const std::string& content, float duration, bool useIcon) {
  Prepare(duration, useIcon);
  Present(content);
}

void UIGameTips::ShowLocalizationTips(const std::string& localizationKey, float duration, bool useIcon) {
  ShowTextTips(LocalizationManager::GetLocalizationStr(localizationKey), duration, useIcon);
}

void UIGameTips::SetMapPopTips(const std::string& content, float duration, bool useIcon) {
  Prepare(duration, useIcon);
  m_content = content;
}

void UIGameTips::PopOnMap() {
  if (!m_content.empty()) {
    Present(std::exchange(m_content, {}));
  }
}

void UIGameTips::Prepare(float duration, bool useIcon) {
  m_duration = duration;
  m_icon->SetActive(useIcon);
}

void UIGameTips::Present(const std::string& content) {
  m_textTips->SetText(content);
  m_placed = StandClearOfControls();
  m_showing = true;
  Show(true);
}

bool UIGameTips::StandClearOfControls() {
  m_toast->SetAnchoredPosition(m_usualPosition);
  const Ref<Box> window = transform->Get<Box>();
  if (!window) {
    return true;
  }
  // Measured without the toast's own scale, which its show animation changes.
  const Rect bounds = window->LocalRect();
  Rect toast = m_toast->LocalRect();
  toast.x += m_toast->GetNode()->LocalPosition().x;
  toast.y += m_toast->GetNode()->LocalPosition().y;
  bool settled = true;
  const std::vector<Rect> controls = ControlsBelow(*this, kBackdropShare * bounds.width * bounds.height, settled);
  if (const std::optional<float> shift = ClearShift(toast, bounds, controls)) {
    m_toast->SetAnchoredPosition(m_usualPosition + Vec2(0, *shift));
  }
  return settled;
}

void UIGameTips::OnUpdate() {
  if (!m_showing) {
    return;
  }
  if (!m_placed) {
    // A window that opens with the toast moves its controls until it stands.
    m_placed = StandClearOfControls();
  }
  if (m_duration > 0) {
    m_duration -= Time::Delta();
  } else {
    m_showing = false;
    Hide(true);
  }
}

}  // namespace lh
