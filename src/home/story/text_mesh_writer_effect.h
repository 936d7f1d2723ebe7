#pragma once

#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/scene/component.h"

namespace lh {

class Text;

/// Types out the text of the label on its node, one character a step, and keeps its markup whole: a tag is written at
/// once, and the tags that are open are closed after the characters shown so far, so that each step is well-formed.
/// What the markup does not read as a tag, such as a lone "<" in a player's name, is typed as the characters it is.
/// Typing waits while the label is not fully opaque.
///
/// In a template: `charsPerSecond`, which despite its name is the seconds between two steps (0.2), and `delay`, more
/// seconds before the first step (0).
class TextMeshWriterEffect final : public Component {
 public:
  static constexpr float kDefaultPeriod = 0.2f;

  /// Starts again on the label's present text, and empties the label.
  void StartEffect();
  /// Shows the whole text at once; `onFinished` runs.
  void Finish();
  /// Stops and empties the label.
  void Reset();

  bool IsActive() const { return isActive; }
  void SetOnFinished(Action action) { onFinished = std::move(action); }

  void Configure(const Attributes& attributes) override;

  float charsPerSecond = kDefaultPeriod;
  float delay = 0;

 private:
  /// Where a visible character ends in the full text, and the closing tags of those open there, innermost first.
  struct Stop {
    size_t end = 0;
    std::string closing;
  };

  void Update() override;
  void OnStartWriter();
  void Step();
  Ref<Text> Label();

  bool isActive = false;
  float timer = 0;
  Ref<Text> myText;
  /// Visible characters shown, less one: the first step shows two.
  size_t currentPos = 0;
  std::string fullText;
  std::vector<Stop> stops;
  Action onFinished;
};

}  // namespace lh
