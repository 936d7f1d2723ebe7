/*
 * Queues lists of triggers for the start and the end of steps, and plays the animations they name
 * on other objects. An Open call appends an empty list and makes it current, SetTrigger fills it,
 * and FireNextTriggers takes one list off the front per call. Targets go through InitTrigger,
 * which ties their callbacks to this player.
 */
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/game_debug.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "resources/agile/ui_agile_object.h"

namespace lh {

UIAgileObject& UIAgileObject::OpenStartTrigger() {
  return OpenTriggers(kStartTriggers, m_startTriggers);
}

UIAgileObject& UIAgileObject::OpenEndTrigger() {
  return OpenTriggers(kEndTriggers, m_endTriggers);
}

UIAgileObject& UIAgileObject::OpenTriggers(int mode, const TriggerQueue& queue) {
  triggerMode = mode;
  m_currentTrigger = std::make_shared<std::vector<TriggerItem>>();
  // The queue and m_currentTrigger share one list, so what SetTrigger adds later lands in the
  // queued list.
  queue->push_back(m_currentTrigger);
  return *this;
}

UIAgileObject& UIAgileObject::SetTrigger(TriggerItem triggerItem) {
  if (triggerMode == kStartTriggers && m_startTriggers->empty()) {
    throw std::logic_error("调用SetTrigger前,必须调用OpenStartTrigger()");
  }
  if (triggerMode == kEndTriggers && m_endTriggers->empty()) {
    throw std::logic_error("调用SetTrigger前,必须调用OpenEndTrigger()");
  }
  m_currentTrigger->push_back(std::move(triggerItem));
  return *this;
}

UIAgileObject& UIAgileObject::SetTrigger(std::string triggerAgile, Ref<Node> triggerTarget, bool isMain) {
  if (triggerMode == kNoTriggers) {
    throw std::logic_error("调用SetTrigger前,必须调用OpenStartTrigger() 或者 OpenEndTrigger()");
  }
  m_currentTrigger->push_back({std::move(triggerAgile), triggerTarget, isMain});
  return *this;
}

void UIAgileObject::FireStepTriggers(const std::vector<std::string>& objects, const std::vector<std::string>& agiles,
                                     int count) {
  // The shortest of the three decides: a count of 5 with 3 objects and 2 animations fires 2 pairs.
  const int pairs = std::min(count, static_cast<int>(std::min(objects.size(), agiles.size())));
  for (int i = 0; i < pairs; ++i) {
    const Ref<Node> object = Scene::Find(objects[i]);
    if (!object) {
      GameDebug::LogError(DebugTag,
                          fmt::format("<color=green>{}</color> could no found trigger object:<color=red>{}</color>",
                                      m_agileName, objects[i]));
    } else if (object->IsActive()) {
      // InitTrigger returns nothing for an inactive object, so the test above has to come before
      // this dereference.
      InitTrigger(*object)->Play(agiles[i]);
    }
  }
}

void UIAgileObject::FireNextTriggers(TriggerQueue UIAgileObject::*queue) {
  const TriggerQueue lists = this->*queue;
  if (lists->empty()) {
    return;
  }
  // Copied and popped before anything plays, so a nested call during Play would begin with the
  // following list and leave this loop alone.
  const std::vector<TriggerItem> items = *lists->front();
  lists->pop_front();
  for (const TriggerItem& item : items) {
    const Ref<UIAgileObject> target = item.TriggerTarget ? InitTrigger(*item.TriggerTarget) : nullptr;
    if (!target) {
      continue;
    }
    // The main target takes over the lists that remain: with A and B queued, firing A hands it the
    // queue that holds B. This has to precede Play, which may already need them.
    if (item.IsMain && !lists->empty()) {
      (*target).*queue = lists;
    }
    target->Play(item.Agile);
  }
}

/// The object's player, ready to report back to this one; empty if the object is not active.
Ref<UIAgileObject> UIAgileObject::InitTrigger(Node& object) {
  const Ref<UIAgileObject> target = object.GetOrAdd<UIAgileObject>();
  if (!object.IsActive()) {
    return nullptr;
  }
  target->m_resetOriginal = true;
  // Passed on from player to player, so a target that fires triggers of its own hands the same
  // callback further. The assignment below replaces whatever finished callback the target had.
  target->m_onTriggerCallback = m_onTriggerCallback;
  // A temporary copy may be gone before what it set off has finished; the target then reports with its own copy.
  target->m_finishedCallback = [source = Ref<UIAgileObject>(this), target] {
    if (target && target->m_currentAgile) {
      (source ? source : target)->m_onTriggerCallback(target->m_currentAgile->Name);
    }
  };
  return target;
}

}  // namespace lh
