/*
 * Keeps a table of running number rolls, keyed by label. DONumber adds or overwrites an entry, and
 * OnUpdate advances each entry through Step, which writes the label and runs the completion.
 * Entries that are over are collected in finishedIds and erased after the walk.
 */
#include "level_ui/number_effect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// Nearer than this, a roll has arrived.
constexpr float kArrived = 0.01f;

// The whole text has to be a number: "12" gives 12, while "12/20" and an empty text give 0.
float ParseShown(const std::string& shown) {
  float value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  return error == std::errc() && end == shown.data() + shown.size() ? value : 0;
}

/// Whole values print as plain digits.
std::string FloatText(float value) {
  if (value == std::trunc(value) && std::abs(value) < 1e9f) {
    return std::to_string(static_cast<int64_t>(value));
  }
  // For example, 2.5 prints as "2.500000" and is cut to "2.5".
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

}  // namespace

void NumberEffect::DONumber(Ref<Text> text, float target, float duration, Action onComplete) {
  if (!text) {
    return;
  }
  // Also keeps a zero duration out of the division in Step.
  if (duration <= 0) {
    text->SetText(FloatText(target));
    return;
  }
  NumberItem& item = showingItems[text.Get()];
  item.text = text;
  item.oldValue = ParseShown(text->GetText());
  item.currentValue = item.oldValue;
  item.targetValue = target;
  item.duration = duration;
  item.t = 0;
  item.onComplete = std::move(onComplete);
}

void NumberEffect::OnUpdate() {
  const float delta = Time::Delta();
  // A completion may start or end rolls: walk a snapshot of the labels.
  std::vector<Key> ids;
  for (const auto& entry : showingItems) {
    ids.push_back(entry.first);
  }
  for (Key id : ids) {
    const auto found = showingItems.find(id);
    // Step holds a reference into the map while a completion may add rolls; std::map keeps it
    // valid through insertions. Rolls added for other labels are not in the snapshot and first
    // move in the next frame.
    if (found != showingItems.end() && !Step(found->second, delta)) {
      FinishItem(id);
    }
  }
  for (Key id : finishedIds) {
    showingItems.erase(id);
  }
  finishedIds.clear();
}

/// False once the roll is over, or its label gone.
bool NumberEffect::Step(NumberItem& item, float delta) {
  if (!item.text) {
    return false;
  }
  if (std::abs(item.targetValue - item.currentValue) > kArrived) {
    item.t += delta;
    // From 0 to 10 in 2 s, at t = 0.5 the share is 0.25 and the value 2.5, shown as 2.
    const float share = std::clamp(item.t / item.duration, 0.0f, 1.0f);
    item.currentValue = item.oldValue + (item.targetValue - item.oldValue) * share;
    item.text->SetText(std::to_string(static_cast<int64_t>(item.currentValue)));
    return true;
  }
  item.text->SetText(FloatText(item.targetValue));
  item.t = 0;
  // Taken out of the item before the call, so the entry no longer holds the completion while it
  // runs.
  const Action done = std::exchange(item.onComplete, {});
  done();
  return false;
}

}  // namespace lh
