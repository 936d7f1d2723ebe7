// The push of a blast: the view leaves its cell along the push, slows down and is back exactly when the push ends.

#include "stage/game_block.h"

#include <cmath>

namespace lh {
namespace {

constexpr float kStill = 1e-10f;
constexpr float kBrake = 2.5f;
constexpr float kStartAfter = 0.05f;

bool IsZero(Vec2 v) {
  return glm::dot(v, v) < kStill;
}

}  // namespace

void GameBlock::AddImpact(Vec2 bombSpeed, float delay, float power) {
  if (!IsZero(m_impactStartPos) || m_impactStartTime > 0 || !canMove) {
    return;
  }
  m_impactMoveSpeed = m_impactMoveSpeed + bombSpeed;
  m_impactMoveAcc = m_impactMoveSpeed * (-kBrake * power);
  m_impactStartTime = BoardTime() + delay + kStartAfter;
  // A push without speed gives 0 / 0 here, and so ends in the first update.
  m_impactEndTime = m_impactStartTime + 2 * glm::length(m_impactMoveSpeed) / glm::length(m_impactMoveAcc);
  m_impactStartPos = Vec2{0, 0};
}

void GameBlock::Update() {
  bImpactEnd = false;
  if (!(m_impactStartTime > 0)) {
    return;
  }
  const float now = BoardTime();
  const float t = now - m_impactStartTime;
  passTime = t;
  if (t > 0) {
    m_impactMove = m_impactStartPos + m_impactMoveSpeed * t + 0.5f * m_impactMoveAcc * t * t;
  }
  if (m_impactEndTime < now || std::isnan(m_impactEndTime)) {
    bImpactEnd = true;
    m_impactStartTime = 0;
    m_impactMove = Vec2{0, 0};
    m_impactMoveSpeed = Vec2{0, 0};
    m_impactStartPos = Vec2{0, 0};
  }
}

}  // namespace lh
