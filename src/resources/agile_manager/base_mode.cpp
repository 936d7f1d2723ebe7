// The settings of a builder. base_mode_run.cpp starts and ends its run.

#include "resources/agile_manager/base_mode.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/time.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {

// Both Begin and GoOn run this first and then set the name and flags anew, since it clears them.
// It leaves m_agileObj alone, which is what lets a continued run keep its player.
void BaseMode::Reset() {
  // The player of the last run may still report, and this is no longer the run that it means.
  DropBoundCallbacks();
  m_onStart = nullptr;
  m_onAll = nullptr;
  m_onSingle = nullptr;
  m_onSingle1 = nullptr;
  m_onTrigger = nullptr;
  m_onTween = nullptr;

  triggerMode = TriggerMode::None;
  m_StartTriggers.clear();
  m_EndTriggers.clear();
  m_modeTimeActions.clear();

  m_from = DVec3(0);
  m_to.clear();
  m_fromToCallFlag = false;
  // Zero is a valid scale or angle, so defaultPos marks these targets as not given, and IsSet
  // tests for it. Moves need no such mark: an empty m_to means that there is none.
  ScaleFromTo(AgileManager::defaultPos, AgileManager::defaultPos);
  RotateFromTo(AgileManager::defaultPos, AgileManager::defaultPos);
  m_rotateToPos = AgileManager::defaultPos;
  m_rotateStartOffset = AgileManager::defaultPos;

  m_agileName.clear();
  m_sound.clear();
  m_totalPlayTime = 0;
  m_timeScale = 1;
  // Mode1Agile takes a depth of 1 or less as not chosen and fills in the order of its band.
  m_agileOrder = 1;
  m_resetOriginal = OriginalType::None;
  Ignore(false, false, false, false, false);

  m_startTime = 0;
  m_delay = 0;
  m_isWorking = false;
  m_hangOn = false;
  m_goOnCounter = 0;
}

void BaseMode::Begin(std::string agileName) {
  Reset();
  m_isWorking = true;
  m_agileName = std::move(agileName);
  m_startTime = Time::Now();
}

// Compares squared lengths, so 1e-10 stands for a distance of 0.00001. An offset of 0.00002 on one
// axis gives 4e-10 and counts as set; one of 0.000001 gives 1e-12 and does not.
bool BaseMode::IsSet(DVec3 vector) {
  constexpr double kSmallestSquaredDistance = 1e-10;
  const DVec3 offset = vector - DVec3(AgileManager::defaultPos);
  return glm::dot(offset, offset) >= kSmallestSquaredDistance;
}

// The flag goes up in the same step that tests it, and a second call throws before it touches the
// points already stored.
BaseMode& BaseMode::MoveFromTo(DVec3 from, DVec3 to) {
  if (std::exchange(m_fromToCallFlag, true)) {
    throw std::logic_error("FromTo只能调用一次！");
  }
  m_from = from;
  m_to.push_back(to);
  return *this;
}

BaseMode& BaseMode::ThenMoveTo(DVec3 to) {
  if (!m_fromToCallFlag) {
    throw std::logic_error("调用FromTo后才能调用ThenTo");
  }
  m_to.push_back(to);
  return *this;
}

// Adds a target without raising the flag, so ThenMoveTo still throws after this call alone.
BaseMode& BaseMode::MoveTo(DVec2 to) {
  m_to.emplace_back(to, 0);
  return *this;
}

BaseMode& BaseMode::ScaleTo(Vec3 to) {
  m_scaleTo = to;
  return *this;
}

BaseMode& BaseMode::ScaleFromTo(Vec3 from, Vec3 to) {
  m_scaleFrom = from;
  return ScaleTo(to);
}

BaseMode& BaseMode::RotateTo(Vec3 to) {
  m_rotateTo = to;
  return *this;
}

BaseMode& BaseMode::RotateFromTo(Vec3 from, Vec3 to) {
  m_rotateFrom = from;
  return RotateTo(to);
}

BaseMode& BaseMode::RotateToPosition(DVec3 point, Vec3 offset) {
  m_rotateToPos = point;
  m_rotateStartOffset = offset;
  return *this;
}

BaseMode& BaseMode::RotateToPosition(DVec3 point) {
  return BaseMode::RotateToPosition(point, Vec3(0));
}

BaseMode& BaseMode::Delay(float seconds) {
  m_delay = seconds;
  return *this;
}

BaseMode& BaseMode::Sound(std::string name) {
  m_sound = std::move(name);
  return *this;
}

BaseMode& BaseMode::Depth(int depth) {
  m_agileOrder = depth;
  return *this;
}

BaseMode& BaseMode::Ignore(bool position, bool scale, bool alpha, bool rotation, bool color) {
  ignorePos = position;
  ignoreScale = scale;
  ignoreAlpha = alpha;
  ignoreRotation = rotation;
  ignoreColor = color;
  return *this;
}

BaseMode& BaseMode::SetTimeScale(float timeScale) {
  m_timeScale = timeScale;
  return *this;
}

BaseMode& BaseMode::AutoOriginal() {
  m_resetOriginal = OriginalType::Open;
  return *this;
}

// Differs from leaving the setting alone: for `None` a mode may still have its player reset the
// object, as Mode1Agile does.
BaseMode& BaseMode::BanOriginal() {
  m_resetOriginal = OriginalType::Close;
  return *this;
}

BaseMode& BaseMode::OpenStartTrigger() {
  return OpenTrigger(
      TriggerMode::Start,
      "请检查逻辑代码,不要连续调用2次OpenStartTrigger,请至少调用一次SetTriggers后再调用OpenStartTrigger");
}

BaseMode& BaseMode::OpenEndTrigger() {
  return OpenTrigger(
      TriggerMode::End,
      "请检查逻辑代码,不要连续调用2次 OpenEndTrigger() ,请至少调用一次SetTriggers 后再调用OpenEndTrigger()");
}

// Throws if this kind already has a group and the group opened last, of whichever kind, is still
// empty. Start, Start throws; Start, SetTriggers, Start gives two groups. If the list is not
// empty, triggerMode names a kind that has been opened, so back() has a group to return.
BaseMode& BaseMode::OpenTrigger(TriggerMode mode, const char* misuse) {
  std::vector<TriggerGroup>& groups = TriggerGroups(mode);
  if (!groups.empty() && TriggerGroups(triggerMode).back().empty()) {
    throw std::logic_error(misuse);
  }
  triggerMode = mode;
  groups.emplace_back();
  return *this;
}

// Fills the newest group of the kind opened last. An earlier group cannot be reached again.
BaseMode& BaseMode::SetTriggers(std::string agileName, Ref<Node> target, bool isMain) {
  if (triggerMode == TriggerMode::None) {
    throw std::logic_error("调用SetTriggers前必须先调用OpenStartTrigger() 或 OpenEndTrigger()");
  }
  TriggerGroups(triggerMode).back().push_back({std::move(agileName), target, isMain});
  return *this;
}

std::vector<BaseMode::TriggerGroup>& BaseMode::TriggerGroups(TriggerMode mode) {
  return mode == TriggerMode::Start ? m_StartTriggers : m_EndTriggers;
}

BaseMode& BaseMode::OnStart(ObjectAction callback) {
  m_onStart = std::move(callback);
  return *this;
}

BaseMode& BaseMode::TimeAction(float seconds, ObjectAction action, Callback<bool()> condition) {
  m_modeTimeActions.push_back({seconds, std::move(action), std::move(condition)});
  return *this;
}

BaseMode& BaseMode::OnTweenComplete(Callback<void(int, int, UITweenType)> callback) {
  m_onTween = std::move(callback);
  return *this;
}

// The two overloads fill separate slots. If both are set, both are called after the step, this one
// first.
BaseMode& BaseMode::OnSubItemComplete(Callback<void(int)> callback) {
  m_onSingle = std::move(callback);
  return *this;
}

BaseMode& BaseMode::OnSubItemComplete(Callback<void(int, Ref<Node>)> callback) {
  m_onSingle1 = std::move(callback);
  return *this;
}

BaseMode& BaseMode::OnTriggerComplete(Callback<void(const std::string&)> callback) {
  m_onTrigger = std::move(callback);
  return *this;
}

BaseMode& BaseMode::OnAllComplete(Action callback) {
  m_onAll = std::move(callback);
  return *this;
}

// Complete lowers the flag just before the completion callback and reads it just after, so a call
// made earlier in the run has no effect on its end.
BaseMode& BaseMode::HangOn() {
  m_hangOn = true;
  return *this;
}

// The check comes before Reset, so a misplaced call leaves the settings intact. Reset lowers
// m_hangOn, so it is raised again here; together with a counter of 1 it tells TakePlayer to keep
// the present player.
BaseMode& BaseMode::GoOn(std::string agileName) {
  if (!m_hangOn) {
    throw std::logic_error("调用过HangOn后才能调用GoOn!");
  }
  Reset();
  m_agileName = std::move(agileName);
  m_isWorking = true;
  m_hangOn = true;
  m_goOnCounter = 1;
  return *this;
}

// Sums the steps once and keeps the unscaled total, so a later SetTimeScale still counts. The
// delay is not scaled: steps of 1 and 2 seconds, a scale of 2 and a delay of 0.5 give 0.5 + 3 * 2
// = 6.5. For an unknown name only the delay is left.
float BaseMode::GetDuration() {
  if (m_totalPlayTime == 0) {
    if (const std::shared_ptr<Agile> agile = AgileDB::Instance()->GetAgile(m_agileName)) {
      for (const auto& step : agile->datas) {
        m_totalPlayTime += step->GetMaxTime(true);
      }
    }
  }
  return m_delay + m_totalPlayTime * m_timeScale;
}

}  // namespace lh
