/*
 * Plays an animation on a scene object the caller supplies; the object's player is fetched through
 * GetAgile, and Finish ends the work before the builder returns to its pool.
 */
#include "resources/agile_manager/mode2_agile.h"

#include <stdexcept>
#include <utility>

#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/builder_pool.h"

namespace lh {

void Mode2Agile::Prepare(std::string agileName, Ref<Node> target) {
  Begin(std::move(agileName));
  m_target = target;
  m_hadTarget = static_cast<bool>(target);
}

Mode2Agile* Mode2Agile::ChangeTarget(Ref<Node> target) {
  if (!m_onStart) {
    throw std::logic_error("ChangeTarget只能在OnStart的 回调 中调用!");
  }
  m_target = target;
  // Clearing this too for an empty target keeps HasLostTarget false, while m_agileObj still holds
  // the earlier player.
  m_hadTarget = static_cast<bool>(target);
  if (!target) {
    return nullptr;
  }
  m_agileObj = GetAgile();
  return this;
}

void Mode2Agile::Reset() {
  BaseMode::Reset();
  AutoOriginal();
}

Ref<UIAgileObject> Mode2Agile::GetAgile() {
  return m_target ? m_target->GetOrAdd<UIAgileObject>() : nullptr;
}

void Mode2Agile::PlayAgile() {
  BaseMode::PlayAgile();
  if (m_agileObj) {
    StartPlayer();
  }
}

void Mode2Agile::Finish() {
  EndWork();
  BuilderPool<Mode2Agile>::GiveBack(*this);
}

}  // namespace lh
