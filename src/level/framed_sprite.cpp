/*
 * Steps through numbered sprites on the node's renderer by the system clock: Start fetches the
 * renderer, and each Update moves on by at most one frame, however late it comes.
 */
#include "level/framed_sprite.h"

#include "framework/util/app_extensions.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

/// A run starts on one of this many frames.
constexpr int kRandomStarts = 8;

}  // namespace

void FramedSprite::Configure(const Attributes& attributes) {
  attributes.Read("prefix", prefix);
  attributes.Read("frameCount", frameCount);
  attributes.Read("frameRate", frameRate);
  attributes.Read("loop", bLoop);
  attributes.Read("randFrameStart", randFrameStart);
  attributes.Read("defaultSprite", defaultSprite);
}

void FramedSprite::Start() {
  m_sprite = GetNode()->Get<SpriteRenderer>();
  m_lastFrameTime = Timer::GetSysTimeSinceStartUp();
  curFrame = Random::Range(0, kRandomStarts);
}

void FramedSprite::ResetToBeginningPos() {
  curFrame = 0;
  isPlaying = true;
}

void FramedSprite::Update() {
  // A frameCount below 1 would make the modulo further down divide by zero.
  if (!m_sprite || frameCount < 1) {
    return;
  }
  if (!bLoop && curFrame + 1 >= frameCount) {
    AppExtensions::SetSprite(m_sprite, defaultSprite);
    isPlaying = false;
    return;
  }
  const float now = Timer::GetSysTimeSinceStartUp();
  // A rate of 0 or less holds the current frame; at 10, more than 0.1 seconds must pass.
  if (frameRate <= 0 || now - m_lastFrameTime <= 1 / frameRate) {
    return;
  }
  m_lastFrameTime = now;
  ++curFrame;
  // The second modulo keeps a negative randFrameStart in range: with -3, curFrame 1 and 4 frames,
  // -2 becomes 2 and sprite 3 shows.
  const int frame = ((randFrameStart + curFrame) % frameCount + frameCount) % frameCount + 1;
  AppExtensions::SetSprite(m_sprite, prefix + std::to_string(frame));
}

}  // namespace lh
