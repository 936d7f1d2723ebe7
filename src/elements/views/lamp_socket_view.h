#pragma once

#include <array>
#include <memory>
#include <string>

#include "elements/layer_item.h"
#include "platform/core/math.h"

namespace lh {

class ClipPlayer;
class SpriteRenderer;
struct LampSocket;

/// The lamp socket over two cells side by side or one above the other: a row of three lamps, one gone for each lamp
/// broken. The lamp in use glows in its light's colour once lit, with the socket's outline in that colour.
class LayerItemLampSocket final : public LayerItem {
 public:
  static constexpr int kLamps = 3;

  explicit LayerItemLampSocket(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::LampSocket; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// Lights the lamp in use, or breaks it when the socket has no light any more; the name is not used.
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  /// Where lamp 0 to 2 stands; the view's own place for a lamp it does not have, as a level file may ask for one.
  DVec3 GetLampPos(int index) const;

 private:
  bool IsHorizontal() const;
  /// The lamp in use; -1 when the socket's hit points are outside its lamps.
  int LampInUse() const;
  /// The sprite of the light's colour, in the player's art set.
  static std::string Coloured(const std::string& prefix, TBlockColor color);

  std::shared_ptr<LampSocket> lampSocket;
  Ref<Node> Horizontal;
  Ref<Node> Vertical;
  Ref<Node> root;
  Ref<SpriteRenderer> outline;
  Ref<SpriteRenderer> outline_On;
  std::array<Ref<Node>, kLamps> hps_Root;
  std::array<Ref<SpriteRenderer>, kLamps> hps;
  std::array<Ref<SpriteRenderer>, kLamps> hps_On;
  std::array<Ref<ClipPlayer>, kLamps> hp_anim;
  std::string outlinePrefix;
  Ref<ClipPlayer> anim;
};

}  // namespace lh
