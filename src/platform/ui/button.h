#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/ui/control.h"

namespace lh {

class Sprite;

/// Something to click: any graphic on its node or below it takes the press.
///
/// Attributes: those of `Control`; `pressedSprite`, `disabledSprite`.
class Button final : public Control {
 public:
  Event<>& OnClick() { return m_on_click; }

  /// Pictures that the node's image shows in place of its own while pressed and while switched off; either may be none.
  void SetStateSprites(std::shared_ptr<Sprite> pressed, std::shared_ptr<Sprite> disabled);

  void Configure(const Attributes& attributes) override;

 private:
  void Activate() override { m_on_click.RaiseGuarded(); }
  void ShowState() override;
  bool HasOwnDisabledLook() const override { return m_disabled_sprite != nullptr; }

  Event<> m_on_click;
  std::shared_ptr<Sprite> m_pressed_sprite;
  std::shared_ptr<Sprite> m_disabled_sprite;
  /// The state sprite that the image shows now, if any, and the one that it stands in for.
  std::shared_ptr<Sprite> m_stand_in;
  std::shared_ptr<Sprite> m_own_sprite;
};

}  // namespace lh
