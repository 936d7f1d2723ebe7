/*
 * Swaps the sprite of the image on the button's node to match the button's state, and puts the
 * image's own back afterwards.
 */
#include "platform/ui/button.h"

#include "platform/assets/assets.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace lh {

void Button::SetStateSprites(std::shared_ptr<Sprite> pressed, std::shared_ptr<Sprite> disabled) {
  m_pressed_sprite = std::move(pressed);
  m_disabled_sprite = std::move(disabled);
  ShowState();
}

void Button::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  m_pressed_sprite = Assets::Find<Sprite>(attributes.Text("pressedSprite").value_or(""));
  m_disabled_sprite = Assets::Find<Sprite>(attributes.Text("disabledSprite").value_or(""));
}

void Button::ShowState() {
  Control::ShowState();
  const Ref<Image> image = GetNode()->Get<Image>();
  if (!image) {
    return;
  }
  // A sprite that the game has set in the meantime is the image's own from now on.
  if (!m_stand_in || image->GetSprite() != m_stand_in) {
    // Without the test above, a second call during a press would record the pressed sprite as the
    // image's own, and it would stay after release.
    m_own_sprite = image->GetSprite();
  }
  m_stand_in = IsPressed() ? m_pressed_sprite : nullptr;
  if (!IsInteractable()) {
    m_stand_in = m_disabled_sprite;
  }
  image->SetSprite(m_stand_in ? m_stand_in : m_own_sprite);
}

}  // namespace lh
