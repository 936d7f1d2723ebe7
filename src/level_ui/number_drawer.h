#pragma once

#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class SpriteRenderer;
class Text;

enum class NumberAlign { Left, Right, Center };

/// Draws a whole number with a sprite for each digit (or, given a label, as its text), and counts towards a new one.
/// The digit slots are the sprite renderers of its children, in order. The first slots stay empty when the number
/// has fewer digits than there are slots; the first shown slot holds the units, the next the tens, and so on.
///
/// Attributes: `maxIntLenth`, `FilledWithZero`, `SurName` (digit n is the sprite `SurName` + n, the sign `SurName` +
/// "X"), `NumberInterval`, `Align` (Left, Right, Center) and `AttachLabel` (the name of a child with a text).
class NumberDrawer final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

  void SetNumberRapid(int number);
  /// Counts towards the number; at once for no time.
  void SetNumber(int number, float duration);
  void SetSpaceNumber(int numberFrom, int numberTo, float duration);
  /// A multiplier: the sign, then the number.
  void SetNumberX(int number);
  void SetEnable(bool enable);
  void SetAlpha(float alpha);
  int GetNumber() const { return m_curNumber; }

  /// For a set-up in code: the slots and the label, as the layout gives them.
  void SetSlots(std::vector<Ref<SpriteRenderer>> slots) { m_numbers = std::move(slots); }
  void SetLabel(Ref<Text> label) { AttachLabel = label; }

  Ref<Text> AttachLabel;
  int maxIntLenth = 3;
  bool FilledWithZero = false;
  std::string SurName;
  int NumberInterval = 20;
  NumberAlign Align = NumberAlign::Center;
  Action OnNumberChangeFinished;

 private:
  void OnWake() override;
  void Start() override;
  void Update() override;

  int LeadingEmptySlots(int number) const;
  int SlotX(int slot, int empty) const;
  void ShowDigit(int slot, int digit, int x);
  void StartCount(int target, float duration);

  std::vector<Ref<SpriteRenderer>> m_numbers;
  std::string m_labelName;
  int m_curNumber = -1;
  int m_targetNumber = -1;
  float m_duration = 0;
  float m_curMotionStartTime = 0;
  float m_lastChangeTime = 0;
};

}  // namespace lh
