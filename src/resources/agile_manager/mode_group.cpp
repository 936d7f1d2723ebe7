/*
 * Starts a batch of Mode1 or Mode2 runs that share one set of settings. Prepare resets the group
 * and stores what to play, the setters fill in the settings, and Play hands each run to PlayRun
 * with its place in the batch. The first run to complete reports to the caller and sends the group
 * back to its pool, while other runs may still be going.
 */
#include "resources/agile_manager/mode_group.h"

#include <stdexcept>
#include <utility>

#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/builder_pool.h"

namespace lh {

ModeGroup::ModeGroup() {
  Reset();
}

void ModeGroup::Reset() {
  // Without this, runs left over from the last use could report to the next caller once m_isfree
  // is cleared.
  DropBoundCallbacks();
  m_onComplete = nullptr;
  m_onStart = nullptr;
  // defaultPos marks a target as not set; PlayRun compares the move with it.
  m_moveTo = AgileManager::defaultPos;
  m_scaleTo = AgileManager::defaultPos;
  m_rotateTo = AgileManager::defaultPos;
  m_dely = 0;
  m_timeScale = 1;
  m_isfree = false;
  m_agileName.clear();
}

ModeGroup& ModeGroup::MoveTo(DVec3 to) {
  m_moveTo = to;
  return *this;
}

ModeGroup& ModeGroup::ScaleTo(Vec3 to) {
  m_scaleTo = to;
  return *this;
}

ModeGroup& ModeGroup::RotateTo(Vec3 to) {
  m_rotateTo = to;
  return *this;
}

ModeGroup& ModeGroup::OnComplete(Report callback) {
  m_onComplete = std::move(callback);
  return *this;
}

ModeGroup& ModeGroup::OnStart(Report callback) {
  m_onStart = std::move(callback);
  return *this;
}

ModeGroup& ModeGroup::SetTimeScale(float timeScale) {
  m_timeScale = timeScale;
  return *this;
}

ModeGroup& ModeGroup::DelySapce(float spacing) {
  m_dely = spacing;
  return *this;
}

void ModeGroup::Play() {
  throw std::logic_error("不要调用基类的Play方法!");
}

void ModeGroup::PlayRun(BaseMode& run, const GroupEventArgs& place) {
  if (m_dely > 0) {
    // With a spacing of 0.2 the fourth run, index 3, waits 0.6 seconds; the first gets a delay of
    // 0.
    run.Delay(m_dely * static_cast<float>(place.index));
  }
  if (m_onComplete) {
    run.OnAllComplete({this, [this, place] { ReportComplete(place); }});
  }
  // The run keeps the callback itself: a late one starts when the group already serves someone else.
  run.OnStart([report = m_onStart, place](Ref<Node>) { report(place); });
  run.SetTimeScale(m_timeScale).ScaleTo(m_scaleTo).RotateTo(m_rotateTo);
  if (m_moveTo != DVec3(AgileManager::defaultPos)) {
    run.MoveTo(DVec2(m_moveTo));
  }
  run.Play();
}

void ModeGroup::ReportComplete(const GroupEventArgs& place) {
  // The flag goes up before the callback runs, so a second completion, even one raised from inside
  // it, is ignored.
  if (std::exchange(m_isfree, true)) {
    return;
  }
  m_onComplete(place);
  GoIdle();
}

void Mode1Group::Prepare(std::string agileName, int count) {
  Reset();
  m_agileName = std::move(agileName);
  m_count = count;
}

void Mode1Group::Play() {
  for (int i = 0; i < m_count; ++i) {
    PlayRun(AgileManager::Mode1(m_agileName), {.obj = nullptr, .index = i, .IsOmega = i + 1 == m_count});
  }
}

void Mode1Group::GoIdle() {
  BuilderPool<Mode1Group>::GiveBack(*this);
}

void Mode2Group::Prepare(std::string agileName, std::vector<Ref<Node>> objs) {
  Reset();
  m_agileName = std::move(agileName);
  m_objs = std::move(objs);
}

void Mode2Group::Play() {
  for (size_t i = 0; i < m_objs.size(); ++i) {
    PlayRun(AgileManager::Mode2(m_agileName, m_objs[i]),
            {.obj = m_objs[i], .index = static_cast<int>(i), .IsOmega = i + 1 == m_objs.size()});
  }
}

void Mode2Group::GoIdle() {
  BuilderPool<Mode2Group>::GiveBack(*this);
}

}  // namespace lh
