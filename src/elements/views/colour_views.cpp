/*
 * Fills the palette's paint pots as their colours are hit. A refresh reads the record found at the
 * view's cell and turns on a pot whose colour is marked, and that same step sets off the
 * background clip, sound, pot clip and particles.
 */
#include "elements/views/colour_views.h"

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "resources/game_audio_manager.h"

namespace lh {

LayerItemPalette::LayerItemPalette(Position position) : LayerItem(GameElements::Palette, position) {
  bg = view_parts::PartOf<SpriteRenderer>(item, "Bg");
  bgAnim = bg ? bg->GetNode()->Get<ClipPlayer>() : Ref<ClipPlayer>();
  fillColor = view_parts::Numbered<SpriteRenderer, kPots>(item, "Color", 1);
  for (int k = 0; k < kPots; ++k) {
    // Pots must start hidden, because a refresh takes a visible pot as one already filled.
    AppExtensions::SetActive(fillColor[k], false);
    const Ref<Node> pot = fillColor[k] ? fillColor[k]->GetNode() : Ref<Node>();
    colorAnims[k] = pot ? pot->Get<ClipPlayer>() : Ref<ClipPlayer>();
    colorParticles[k] = view_parts::PartOf<Particles>(pot, "Effect_ColorShow");
  }
}

void LayerItemPalette::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!palette) {
    const GameArea* board = view_parts::Board();
    palette = board ? board->Palettes.GetBlock(m_position.x, m_position.y) : nullptr;
  }
  if (!palette) {
    SetActive(false);
    return;
  }
  // A level file may carry fewer or more colours than the pots.
  const int colours = std::min(kPots, static_cast<int>(palette->hitColors.size()));
  for (int k = 0; k < colours; ++k) {
    // With colours 0 and 2 hit and pot 0 visible, only pot 2 is shown and splashes. A visible pot
    // is never hidden again here.
    if (palette->hitColors[k] && fillColor[k] && !fillColor[k]->GetNode()->IsActiveSelf()) {
      fillColor[k]->GetNode()->SetActive(true);
      PlayHitEffect(k);
    }
  }
}

// The index must lie within the pots; it is not checked. Clips and particles that the template
// lacks are skipped.
void LayerItemPalette::PlayHitEffect(int index) {
  if (bgAnim) {
    bgAnim->Play();
  }
  GameAudioManager::PlaySound("sound_palette");
  if (colorAnims[index]) {
    colorAnims[index]->Play();
  }
  if (colorParticles[index]) {
    colorParticles[index]->Play();
  }
}

}  // namespace lh
