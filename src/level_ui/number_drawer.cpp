/*
 * Draws a whole number as digit sprites or label text and can count towards a new value over
 * several frames. SetNumberRapid does the drawing: the timed setters record a target through
 * StartCount, and Update then feeds it the values in between until the target is reached and
 * OnNumberChangeFinished fires. m_curNumber holds what is drawn, so an unchanged number costs
 * nothing.
 */
#include "level_ui/number_drawer.h"

#include <string>
#include <utility>

#include "framework/safe_call.h"
#include "framework/util/app_extensions.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

// `power` must stay at 9 or below, since the next power of ten no longer fits a 32-bit int.
int TenTo(int power) {
  int value = 1;
  for (int i = 0; i < power; ++i) {
    value *= 10;
  }
  return value;
}

int DigitCount(int number) {
  int count = 1;
  while (number >= 10) {
    number /= 10;
    ++count;
  }
  return count;
}

}  // namespace

void NumberDrawer::Configure(const Attributes& attributes) {
  attributes.Read("maxIntLenth", maxIntLenth);
  attributes.Read("FilledWithZero", FilledWithZero);
  attributes.Read("SurName", SurName);
  attributes.Read("NumberInterval", NumberInterval);
  attributes.Read("Align", Align,
                  {{"Left", NumberAlign::Left}, {"Right", NumberAlign::Right}, {"Center", NumberAlign::Center}});
  attributes.Read("AttachLabel", m_labelName);
}

void NumberDrawer::OnWake() {
  if (!m_labelName.empty()) {
    AttachLabel = AppExtensions::FindComponent<Text>(GetNode(), m_labelName);
  }
  // Slots handed over earlier through SetSlots are kept; children without a sprite renderer take
  // no slot.
  if (m_numbers.empty()) {
    for (const Ref<Node>& child : GetNode()->Children()) {
      if (const Ref<SpriteRenderer> slot = child->Get<SpriteRenderer>()) {
        m_numbers.push_back(slot);
      }
    }
  }
}

void NumberDrawer::Start() {
  // Forgets the drawn number, so that setting the same one again is not skipped as unchanged.
  m_curNumber = -1;
}

void NumberDrawer::SetNumberRapid(int number) {
  if (number == m_curNumber) {
    return;
  }
  m_curNumber = number;
  if (AttachLabel) {
    AttachLabel->SetText(std::to_string(number));
    return;
  }
  // LeadingEmptySlots returns 0 for zero, which would put a 0 in every slot, so a lone 0 is drawn
  // here in the middle.
  if (number == 0 && !FilledWithZero) {
    for (size_t k = 0; k < m_numbers.size(); ++k) {
      AppExtensions::SetActive(m_numbers[k], k == 0);
    }
    ShowDigit(0, 0, 0);
    return;
  }
  const int empty = LeadingEmptySlots(number);
  for (int k = 0; k < static_cast<int>(m_numbers.size()); ++k) {
    AppExtensions::SetActive(m_numbers[k], k >= empty);
    if (k >= empty) {
      // With three places, 42 leaves one slot empty: slot 1 gets 42 % 10 / 1 = 2 and slot 2 gets
      // 42 % 100 / 10 = 4.
      ShowDigit(k, number % TenTo(k - empty + 1) / TenTo(k - empty), SlotX(k, empty));
    }
  }
}

/// The number's highest digit among the lowest `maxIntLenth` places decides how many slots stay empty.
int NumberDrawer::LeadingEmptySlots(int number) const {
  if (FilledWithZero || number == 0) {
    return 0;
  }
  int highest = 0;
  for (int place = 1; place <= maxIntLenth; ++place) {
    if (number % TenTo(place) / TenTo(place - 1) != 0) {
      highest = place;
    }
  }
  return maxIntLenth - highest;
}

// x falls as the slot rises, since higher slots hold higher digits. For 42 in three places at
// interval 20, slots 1 and 2 stand at 20 and 0 for Left, 0 and -20 for Right, 10 and -10 for
// Center.
int NumberDrawer::SlotX(int slot, int empty) const {
  switch (Align) {
    case NumberAlign::Left:
      return NumberInterval * (maxIntLenth - 1 - slot);
    case NumberAlign::Right:
      return NumberInterval * (empty - slot);
    case NumberAlign::Center:
      break;
  }
  const int shown = maxIntLenth - empty;
  return NumberInterval * (shown - 1) / 2 - NumberInterval * (slot - empty);
}

void NumberDrawer::ShowDigit(int slot, int digit, int x) {
  if (slot >= static_cast<int>(m_numbers.size()) || !m_numbers[slot]) {
    return;
  }
  const Ref<SpriteRenderer> renderer = m_numbers[slot];
  AppExtensions::SetSprite(renderer, SurName + std::to_string(digit));
  const Vec3 at = renderer->GetNode()->LocalPosition();
  renderer->GetNode()->SetLocalPosition({static_cast<float>(x), at.y, at.z});
}

void NumberDrawer::SetNumber(int number, float duration) {
  // Asking again for the target of a running count must not restart it.
  if (number == m_targetNumber) {
    return;
  }
  if (duration == 0) {
    SetNumberRapid(number);
    return;
  }
  StartCount(number, duration);
}

void NumberDrawer::SetSpaceNumber(int numberFrom, int numberTo, float duration) {
  if (numberFrom == numberTo) {
    return;
  }
  SetNumberRapid(numberFrom);
  StartCount(numberTo, duration);
  m_curNumber = numberFrom;
}

void NumberDrawer::StartCount(int target, float duration) {
  m_duration = duration;
  m_targetNumber = target;
  // A start time above 0 also marks the count as running for Update.
  m_curMotionStartTime = Time::Real();
  m_lastChangeTime = m_curMotionStartTime;
}

/// Each change covers the share of the distance left that the time since the last change is of the count's time, so
/// the count slows down as it nears its target.
void NumberDrawer::Update() {
  if (m_curMotionStartTime <= 0) {
    return;
  }
  const float now = Time::Real();
  // The cast drops fractions, and m_lastChangeTime moves only on a change, so short frames add up.
  // With 10 to go and a duration of 1, 0.1 s gives one step; the last single step takes the whole
  // duration.
  const int next =
      static_cast<int>((now - m_lastChangeTime) * static_cast<float>(m_targetNumber - m_curNumber) / m_duration) +
      m_curNumber;
  if (next != m_curNumber) {
    m_lastChangeTime = now;
    SetNumberRapid(next);
  }
  if (next == m_targetNumber) {
    // Cleared before the callback, so that a count started from there keeps running.
    m_curMotionStartTime = 0;
    SetNumberRapid(next);
    SafeCall::Call(OnNumberChangeFinished);
  }
}

void NumberDrawer::SetNumberX(int number) {
  const int digits = number < 10 ? 1 : DigitCount(number);
  // The added power of ten reserves a leading digit for the sign: 7 is drawn as 17, then the 1 in
  // the last slot becomes the "X". GetNumber returns 17 afterwards.
  SetNumberRapid(number + TenTo(digits));
  if (!m_numbers.empty()) {
    AppExtensions::SetSprite(m_numbers.back(), SurName + "X");
  }
}

void NumberDrawer::SetEnable(bool enable) {
  if (!enable && AttachLabel) {
    AttachLabel->SetText("");
  }
  for (const Ref<SpriteRenderer>& slot : m_numbers) {
    AppExtensions::SetActive(slot, enable);
  }
}

void NumberDrawer::SetAlpha(float alpha) {
  for (const Ref<SpriteRenderer>& slot : m_numbers) {
    AppExtensions::SetAlpha(slot, alpha);
  }
}

}  // namespace lh
