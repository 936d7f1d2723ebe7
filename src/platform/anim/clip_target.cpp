/*
 * Writes a clip's value into one channel of a node, and lets relative tracks build on what the
 * game itself has set there. `Write` picks a sprite by index or hands a function to
 * `ChangeChannel`, which reads the current value from the node or its components, passes it
 * through and stores the result. `m_rest` and `m_written` carry over from one write to the next.
 */
#include "platform/anim/clip_target.h"

#include <array>
#include <cmath>

#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/world_text.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"

namespace lh {
namespace {

using Channel = Clip::Channel;

constexpr std::array kColorParts = {&Color::r, &Color::g, &Color::b, &Color::a};

int Offset(Channel channel, Channel first) {
  return static_cast<int>(channel) - static_cast<int>(first);
}

template <class Change>
Vec3 Changed(Vec3 vector, int axis, Change change) {
  vector[axis] = change(vector[axis]);
  return vector;
}

template <class Painted, class Change>
void ChangeColor(const Node& node, Channel channel, Change change) {
  if (const Ref<Painted> painted = node.Get<Painted>()) {
    Color color = painted->GetColor();
    float& part = color.*kColorParts[Offset(channel, Channel::Red)];
    part = change(part);
    painted->SetColor(color);
  }
}

/// Replaces the value of a numeric channel by what `change` makes of it.
template <class Change>
void ChangeChannel(Node& node, Channel channel, Change change) {
  if (channel <= Channel::Z) {
    node.SetLocalPosition(Changed(node.LocalPosition(), Offset(channel, Channel::X), change));
  } else if (channel <= Channel::AngleZ) {
    node.SetLocalAngles(Changed(node.LocalAngles(), Offset(channel, Channel::AngleX), change));
  } else if (channel <= Channel::ScaleY) {
    node.SetLocalScale(Changed(node.LocalScale(), Offset(channel, Channel::ScaleX), change));
  } else if (const Ref<OpacityGroup> group = node.Get<OpacityGroup>(); group && channel == Channel::Alpha) {
    // A group takes alpha in place of the colors, which then keep their own.
    group->SetOpacity(change(group->Opacity()));
  } else {
    ChangeColor<SpriteRenderer>(node, channel, change);
    ChangeColor<Graphic>(node, channel, change);
    ChangeColor<WorldText>(node, channel, change);
  }
}

template <class Pictured>
void ShowSprite(const Node& node, const std::string& name) {
  const Ref<Pictured> pictured = node.Get<Pictured>();
  // Comparing names first spares the lookup while the same sprite stays on show.
  if (pictured && (!pictured->GetSprite() || pictured->GetSprite()->Name() != name)) {
    pictured->SetSprite(Assets::Find<Sprite>(name));
  }
}

}  // namespace

void ClipTarget::Write(Node& node, const Clip::Track& track, float value) {
  if (m_channel == Channel::Sprite) {
    const float last = static_cast<float>(track.sprites.size() - 1);
    // The fraction is cut off and the ends hold: with three sprites, 1.9 shows the second and 7
    // the third.
    const std::string& name = track.sprites[static_cast<size_t>(value > 0 ? std::min(value, last) : 0)];
    ShowSprite<SpriteRenderer>(node, name);
    ShowSprite<Image>(node, name);
    return;
  }
  ChangeChannel(node, m_channel, [&](float current) {
    constexpr float kRounding = 1e-3f;
    // A value that is not the one last written came from elsewhere and is the new rest. Resting at
    // 10, a relative 5 writes 15; reading 15 back keeps the rest at 10, reading 40 moves it to 40.
    if (!m_written || std::abs(current - *m_written) > kRounding) {
      m_rest = current;
    }
    // Positions and angles add to the rest; scales and colors multiply it.
    const float from_rest = m_channel <= Channel::AngleZ ? m_rest + value : m_rest * value;
    m_written = track.relative ? from_rest : value;
    if (m_channel == Channel::Alpha) {
      m_written = Clamp01(*m_written);
    }
    return *m_written;
  });
}

}  // namespace lh
