/*
 * Handles what an animation shows besides its motion: saved poses and opacities, colours, clips
 * and particle effects. Prepare saves the values that ResetToOriginalValue later writes back, and
 * the paint collected on the way is what the opacity and colour setters act on. Clips and effects
 * take two stages: PrepareClip readies the clip before a tween plays, and OnTweenStarted sets clip
 * and effect going once the tween starts.
 */
#include <algorithm>
#include <utility>

#include "framework/game_debug.h"
#include "platform/anim/clip_player.h"
#include "platform/core/text.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"

namespace lh {
namespace {

/// Keeps a clip's speed finite.
constexpr float kLeastTimeScale = 1e-3f;

/// The first step that fades or tints decides for the whole animation.
AgilePaint::Purpose PaintPurposeOf(const Agile& agile) {
  for (const std::shared_ptr<AgileData>& step : agile.datas) {
    // Opacity is tested first, so it wins in a step that uses both. A tinting step followed by a
    // fading one still gives Color.
    if (step->useAlpha) {
      return AgilePaint::Purpose::Opacity;
    }
    if (step->useColor) {
      return AgilePaint::Purpose::Color;
    }
  }
  return AgilePaint::Purpose::None;
}

}  // namespace

void UIAgileObject::Prepare() {
  if (!fixOriginal) {
    SaveOriginalValue();
    return;
  }
  // With fixed originals, a pending request to restore on disable is dropped.
  m_resetOriginal = false;
  // The first call saves and sets the flag. A third play therefore still goes back to the pose
  // from before the first.
  if (!std::exchange(m_hasfixOriginal, true)) {
    SaveOriginalValue();
  }
}

void UIAgileObject::SaveOriginalValue() {
  CollectPaint();
  const Node& node = *GetNode();
  originalPos = node.WorldPosition();
  originalLocalPos = node.LocalPosition();
  originalRotate = node.LocalAngles();
  originalScale = node.LocalScale();
  m_hasOriginal = true;
}

void UIAgileObject::CollectPaint() {
  m_paint.Collect(*GetNode(), m_currentAgile ? PaintPurposeOf(*m_currentAgile) : AgilePaint::Purpose::None);
}

void UIAgileObject::ResetToOriginalValue() {
  // Without saved values the fields hold zeros, and writing them would shrink the node to nothing.
  if (!GetNode() || !m_hasOriginal) {
    return;
  }
  Node& node = *GetNode();
  node.SetLocalPosition(originalLocalPos);
  node.SetLocalScale(originalScale);
  node.SetLocalAngles(originalRotate);
  // Opacities are written back only if alphaSet or colorSet has run, so a pure move leaves them
  // alone.
  if (m_colorChange) {
    m_paint.RestoreOpacities();
  }
}

void UIAgileObject::alphaSet(float alpha) {
  m_alphaValue = alpha;
  m_paint.SetOpacity(alpha);
  m_paint.SetGraphicsOpacity(alpha);
  m_colorChange = true;
}

void UIAgileObject::colorSet(Color color) {
  m_colorValue = color;
  SetColorValue(color);
  m_colorChange = true;
}

void UIAgileObject::SetAlphaValue(float alpha) {
  m_paint.SetOpacity(alpha);
}

void UIAgileObject::SetColorValue(Color color) {
  // The current step's colour tweener chooses between glow and plain colour. Without a step or
  // such a tweener it is the plain colour.
  m_paint.SetColor(color, agileData && agileData->colorData && agileData->colorData->hdr);
}

void UIAgileObject::PrepareClip() {
  const std::string& clipName = agileData->clipName;
  if (clipName.empty()) {
    return;
  }
  // A player found once is kept until the animation ends or the next one begins. A new one is
  // added only if the search finds none.
  if (!m_animation) {
    m_animation = GetNode()->GetBelow<ClipPlayer>();
  }
  if (!m_animation) {
    m_animation = GetNode()->Add<ClipPlayer>();
  }
  if (!m_animation->FindClip(clipName)) {
    const std::shared_ptr<Clip> clip = GameBundleManager::GetAsset<Clip>(clipName);
    if (!clip) {
      GameDebug::LogError(DebugTag, "找不 Animation 动画文件:" + clipName);
      // A missing clip is only logged: the tweens go on, and StartClip skips the clip because it
      // cannot find it either.
      return;
    }
    m_animation->AddClip(clip, clipName);
  }
  m_animation->SetDefaultClip(clipName);
}

void UIAgileObject::OnTweenStarted(UITweenType kind, const TweenerEffectData* effectData) {
  // Runs for each tween that starts, so every one of a step's tweens sets the clip back to its
  // beginning.
  StartClip();
  if (effectData && !IsBlank(effectData->effect)) {
    // There is one slot per kind. A later step's effect of the same kind takes it over, and
    // FinishAnimation stops what the slots hold by then.
    m_effects[static_cast<size_t>(kind)] = PlayParticle(*effectData);
  }
}

void UIAgileObject::StartClip() {
  const std::string clipName = agileData->clipName;
  const Ref<ClipPlayer> clips = m_animation;
  if (!clips || IsBlank(clipName) || !clips->FindClip(clipName)) {
    return;
  }
  clips->SetAutoplay(false);
  clips->SetEnabled(true);
  clips->Play(clipName);
  clips->SetClipTime(clipName, 0);
  // Speed is the inverse of the time scale, to keep pace with the tweens: a scale of 2 doubles
  // durations and halves the speed to 0.5. A scale of 0 is raised to 0.001, giving 1000.
  clips->SetSpeed(clipName, 1 / std::max(m_timeScale, kLeastTimeScale));
  clips->Sample();
}

std::shared_ptr<ParticleEffect> UIAgileObject::PlayParticle(const TweenerEffectData& effectData) const {
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(effectData.effect);
  if (effect->EffectObj() && effectData.sort != TweenEffectSorting::None) {
    // At a depth of 10 the effect gets order 11 in front or 9 behind. With None its own order
    // stays.
    const int side = effectData.sort == TweenEffectSorting::Front ? 1 : -1;
    effect->EffectObj()->GetOrAdd<SortingGroup>()->SetSortingOrder(m_sortingOrder + side);
  }
  effect->SetOffset(effectData.offset)
      ->SetDelay(effectData.delay)
      ->SetTarget(GetNode(), effectData.asChild)
      ->SetScale(effectData.scale)
      ->SetLayer(GetNode()->Layer())
      ->Play();
  return effect;
}

void UIAgileObject::StopEffect(const std::shared_ptr<ParticleEffect>& effect) {
  if (effect) {
    effect->Stop();
  }
}

}  // namespace lh
