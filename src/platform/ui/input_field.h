#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/ui/control.h"

namespace lh {

class Text;
struct InputEvent;
enum class Key;

/// A place to type. A click starts the editing; Enter, the back key or a press elsewhere ends it. The value is shown
/// as it stands, never as markup, and when it is too long for the field the part around the caret shows.
///
/// Attributes: those of `Control`; `value`; `limit`; `digits`; `multiline` (long values wrap); `label` and
/// `placeholder`, the nodes below it whose texts show the value and a hint while there is none ("Text" and
/// "Placeholder" if absent).
class InputField final : public Control {
 public:
  InputField() { SetFeedback(Feedback::Tint); }

  const std::string& Value() const { return m_value; }
  /// Drops what the field does not accept, and raises `OnValueChanged` if the value changes.
  void SetValue(std::string_view value);
  Event<const std::string&>& OnValueChanged() { return m_on_value_changed; }
  /// Sets the value without raising `OnValueChanged`.
  void SetValueWithoutNotify(std::string_view value);
  /// Raised with the value each time an editing ends, but for one that the game ends by quitting.
  Event<const std::string&>& OnEndEdit() { return m_on_end_edit; }

  /// The longest value in UTF-16 units; 0 for a generous default.
  int CharacterLimit() const { return m_limit; }
  void SetCharacterLimit(int limit) { m_limit = limit; }

  void SetTexts(Ref<Text> label, Ref<Text> placeholder);
  const Ref<Text>& Placeholder() const { return m_placeholder; }

  /// One field at most is being edited.
  bool IsEditing() const;
  void BeginEditing();
  void EndEditing();

  void Configure(const Attributes& attributes) override;

 private:
  void Activate() override { BeginEditing(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Ends the editing without telling anyone; false when the field was not being edited.
  bool StopEditing();

  void Handle(const InputEvent& event);
  void HandleKey(Key key);
  std::string Accepted(std::string_view text, int used) const;
  void Replace(size_t from, size_t to, std::string_view text);
  void Show();
  bool Fits(std::string_view text) const;
  void PlaceCaret();

  Event<const std::string&> m_on_value_changed;
  Event<const std::string&> m_on_end_edit;
  std::string m_value;
  int m_limit = 0;
  bool m_digits_only = false;
  bool m_multiline = false;
  Ref<Text> m_label;
  Ref<Text> m_placeholder;
  Ref<Node> m_caret_node;
  /// Offsets into the value, in bytes.
  size_t m_caret = 0;
  size_t m_first_shown = 0;
  double m_blink_start = 0;
};

}  // namespace lh
