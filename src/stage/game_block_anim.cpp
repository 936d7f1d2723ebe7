// The tile's clips: idle, eat and landing animations, the hint's outline, and stopping them all.

#include "stage/game_block.h"

#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile/ui_agile_object.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr float kVirusIdleSpread = 0.2f;
constexpr std::string_view kOutlineClip = "Help_OutLine";

Ref<ClipPlayer> PlayerOf(Ref<SpriteRenderer> part) {
  return part ? part->GetNode()->Get<ClipPlayer>() : Ref<ClipPlayer>();
}

// A clip that is already running is left alone, so repeated refreshes do not restart it from its
// first frame.
void PlayIfHeld(Ref<ClipPlayer> player, const std::string& clip) {
  if (player && player->FindClip(clip) && !player->IsPlaying(clip)) {
    player->Play(clip);
  }
}

void StopTweens(Ref<Node> node) {
  if (!node) {
    return;
  }
  if (const Ref<UIAgileObject> tweens = node->Get<UIAgileObject>()) {
    tweens->Stop();
  }
}

}  // namespace

void GameBlock::PlayAnimation(const std::string& animName) {
  if (m_stopAnim || animName.empty()) {
    return;
  }
  // Noted even when the tile has no player, so m_currentAnim is the clip last asked for, not proof
  // that it runs.
  m_currentAnim = animName;
  if (!m_animation) {
    return;
  }
  m_animation->SetEnabled(true);
  PlayIfHeld(m_animation, animName);
}

void GameBlock::PlayEatAnimation(const std::string& name) {
  if (!name.empty()) {
    // Without an eat clip, a tile on its last hit point is hidden at once, while one with more
    // stays in sight.
    PlayAnimation(name);
  } else if (hp == 1) {
    SetVisible(false);
  }
}

void GameBlock::StopAnim() {
  // While this is set PlayAnimation does nothing; MakeFree clears it for the tile's next use.
  m_stopAnim = true;
  if (!m_animation) {
    return;
  }
  m_animation->Stop();
  m_animation->SetEnabled(false);
  const Ref<Node> node = m_animation->GetNode();
  // A clip stopped halfway leaves its node moved, turned or scaled, so the resting pose is put
  // back by hand.
  node->SetLocalPosition(Vec3{0, 0, 0});
  node->SetLocalAngles(Vec3{0, 0, 0});
  node->SetLocalScale(Vec3{1, 1, 1});
}

void GameBlock::StopAnimations() {
  if (m_animation) {
    StopAnim();
    // Tweens can sit on the animated node as well as on the view's root; this stops the former,
    // m_agileBlock below the latter.
    StopTweens(m_animation->GetNode());
  }
  if (m_agileBlock) {
    m_agileBlock->Stop();
  }
}

void GameBlock::ResetScale() {
  if (!m_animation) {
    return;
  }
  // A disabled player cannot write its scale over this one. PlayAnimation enables it again.
  m_animation->SetEnabled(false);
  m_animation->GetNode()->SetLocalScale(Vec3{1, 1, 1});
}

void GameBlock::PlayIdleAnimation() {
  if (!canMove) {
    return;
  }
  // This kind is animated by a player on its picture node instead of m_animation, so it takes a
  // path of its own.
  if (element != GameElements::Virus) {
    PlayAnimation(GameUitil::GetIdleAnima(element, hp));
  } else if (m_blockTransform) {
    PlayVirusIdleLater();
  }
}

void GameBlock::PlayVirusIdleLater() {
  // Penguins side by side would bob in step; each starts a little apart.
  const float delay = Random::Range(0.0f, kVirusIdleSpread);
  const Ref<Node> view = m_blockTransform;
  // By the time the delay ends the tile may have lost its view, taken another or run out of hit
  // points. The captured view is compared with the current one so that the clip does not start on
  // a view this tile has given up.
  Timer::AddDelayFunc(delay, Callback(this, [this, view] {
                        if (!view || m_blockTransform != view || hp <= 0) {
                          return;
                        }
                        const Ref<ClipPlayer> picture = AppExtensions::FindComponent<ClipPlayer>(view, "G-PIC");
                        PlayIfHeld(picture, GameUitil::GetIdleAnima(element, hp));
                      }));
}

void GameBlock::PlayOutLineAnimation() {
  if (!outLine) {
    return;
  }
  AppExtensions::SetActive(outLine->GetNode(), true);
  PlayIfHeld(PlayerOf(outLine), std::string(kOutlineClip));
}

void GameBlock::StopOutLineAnimation() {
  if (!outLine) {
    return;
  }
  // Stopped while the node is still active; the node is switched off last.
  if (const Ref<ClipPlayer> player = PlayerOf(outLine)) {
    player->Stop();
  }
  AppExtensions::SetActive(outLine->GetNode(), false);
}

void GameBlock::SetMoveAble(bool value) {
  canMove = value;
  if (!GameUitil::IsBomb(element)) {
    return;
  }
  AppExtensions::SetActive(effectNode, value);
  if (value) {
    PlayIdleAnimation();
  } else {
    StopAnim();
  }
}

}  // namespace lh
