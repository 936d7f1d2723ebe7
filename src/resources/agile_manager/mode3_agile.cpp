/*
 * Swaps a scene object for a clone during the run: GetAgile hides the target and gives the clone
 * its place and pose, and Finish shows the target again and destroys the clone.
 */
#include "resources/agile_manager/mode3_agile.h"

#include <utility>

#include "framework/app/state_object_pool.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/builder_pool.h"

namespace lh {

void Mode3Agile::Prepare(std::string agileName, Ref<Node> target) {
  Begin(std::move(agileName));
  m_target = target;
  m_hadTarget = static_cast<bool>(target);
  // Drops the last run's clone, so that a run with an empty target leaves Finish nothing to
  // destroy.
  m_cloneTarget = nullptr;
}

Ref<UIAgileObject> Mode3Agile::GetAgile() {
  if (!m_target) {
    return {};
  }
  m_target->SetActive(false);
  m_cloneTarget = Pool().CreateObject(m_target, GameObjectPool::CacheLevel::NoRelease);
  m_cloneTarget->SetName("Agile_" + m_cloneTarget->Name());
  // The parent comes first, since the scale and angles copied below are relative to it.
  m_cloneTarget->SetParent(m_target->Parent());
  m_cloneTarget->SetWorldPosition(m_target->WorldPosition());
  m_cloneTarget->SetLocalScale(m_target->LocalScale());
  m_cloneTarget->SetLocalAngles(m_target->LocalAngles());
  m_cloneTarget->SetActive(true);
  return m_cloneTarget->GetOrAdd<UIAgileObject>();
}

void Mode3Agile::PlayAgile() {
  BaseMode::PlayAgile();
  if (m_agileObj) {
    StartPlayer();
  }
}

void Mode3Agile::Finish() {
  EndWork();
  if (m_target) {
    m_target->SetActive(true);
  }
  if (m_cloneTarget) {
    DestroyLater(m_cloneTarget);
  }
  BuilderPool<Mode3Agile>::GiveBack(*this);
}

}  // namespace lh
