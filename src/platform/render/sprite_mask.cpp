/*
 * Sets which sprite, cut-off and sorting orders the mask works with; attributes that are absent
 * leave the sprite and, through `Read`, the fields' earlier values.
 */
#include "platform/render/sprite_mask.h"

#include "platform/assets/assets.h"
#include "platform/scene/attributes.h"

namespace lh {

void SpriteMask::SetOrderRange(int back, int front) {
  m_back = back;
  m_front = front;
}

void SpriteMask::Configure(const Attributes& attributes) {
  if (const auto name = attributes.Text("sprite")) {
    m_sprite = Assets::Find<Sprite>(*name);
  }
  attributes.Read("cutoff", m_alpha_cutoff);
  attributes.Read("back", m_back);
  attributes.Read("front", m_front);
}

}  // namespace lh
