/*
 * Edits a line or block of text with one caret, and keeps the caret in view. While a field is the
 * edited one, `Update` hands it the input events; typing, deleting and caret moves all pass
 * through `Replace`, which filters the text, moves the caret, redraws and tells the listeners.
 * `Show` picks the stretch of the value that fits the label. Offsets are bytes into UTF-8 and
 * stand between characters, whereas the limit counts UTF-16 units.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/parts.h"
#include "platform/ui/pointers.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// Keeps a careless paste from stalling the game.
constexpr int kDefaultLimit = 4096;
constexpr double kBlinkSeconds = 1.0;
constexpr float kCaretWidth = 3;

// The one field being edited, shared by all fields; empty while there is none.
Ref<InputField>& EditedField() {
  static Ref<InputField> field;
  return field;
}

size_t After(std::string_view text, size_t offset) {
  if (offset < text.size()) {
    NextCodePoint(text, offset);
  }
  return offset;
}

size_t Before(std::string_view text, size_t offset) {
  // Bytes of the form 10xxxxxx continue a character. From the end of a two-byte "é" the loop skips
  // the second byte and stops at the first, so the caret never lands inside a character.
  const auto continues_a_character = [](char byte) { return (byte & 0xC0) == 0x80; };
  while (offset > 0 && continues_a_character(text[--offset])) {
  }
  return offset;
}

Ref<Text> TextOn(const Ref<Node>& node) {
  return node ? node->Get<Text>() : nullptr;
}

}  // namespace

void InputField::SetValue(std::string_view value) {
  m_first_shown = 0;
  Replace(0, m_value.size(), value);
}

void InputField::SetValueWithoutNotify(std::string_view value) {
  m_first_shown = 0;
  m_value = Accepted(value, 0);
  m_caret = m_value.size();
  Show();
}

void InputField::SetTexts(Ref<Text> label, Ref<Text> placeholder) {
  m_label = label;
  m_placeholder = placeholder;
  if (IsRunning()) {
    Show();
  }
}

bool InputField::IsEditing() const {
  return EditedField().Get() == this;
}

void InputField::BeginEditing() {
  if (IsEditing() || !IsRunning()) {
    return;
  }
  // The old field has to end before this one registers, because its ending clears the shared
  // reference and switches typing off.
  if (EditedField()) {
    EditedField()->EndEditing();
  }
  EditedField() = this;
  Input::SetTyping(true);
  m_caret = m_value.size();
  m_blink_start = Time::PreciseReal();
  Show();
}

void InputField::EndEditing() {
  // Only the edited field gets past this, so `Update` may call it every frame on a field that is
  // switched off without raising the event again.
  if (!StopEditing()) {
    return;
  }
  const std::string value = m_value;  // a listener may change the field
  m_on_end_edit.RaiseGuarded(value);
}

bool InputField::StopEditing() {
  if (!IsEditing()) {
    return false;
  }
  // Cleared before `Show`, which then shows the value from its start instead of around the caret.
  EditedField() = nullptr;
  Input::SetTyping(false);
  m_first_shown = 0;
  Show();
  return true;
}

void InputField::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  // The limit and the digits rule are read before the value, as `Accepted` applies both to it.
  attributes.Read("limit", m_limit);
  attributes.Read("digits", m_digits_only);
  attributes.Read("multiline", m_multiline);
  m_value = Accepted(attributes.Get("value", m_value), 0);
  SetTexts(TextOn(FindPart(*GetNode(), attributes, "label", "Text")),
           TextOn(FindPart(*GetNode(), attributes, "placeholder", "Placeholder")));
}

void InputField::OnEnable() {
  Control::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Control::OnDisable();
  // A game that quits takes its scenes down with a field still being edited: the player finished no edit there, and
  // what listens to it (a chat that sends its line) must not act on it.
  if (Loop::IsQuitting()) {
    StopEditing();
    return;
  }
  EndEditing();
}

void InputField::Update() {
  if (!IsInteractable()) {
    EndEditing();
  }
  for (const InputEvent& event : Input::Events()) {
    // Asked for each event, because an Enter or a press elsewhere ends the edit, and the events
    // after it must not be typed.
    if (IsEditing()) {
      Handle(event);
    }
  }
  if (m_caret_node) {
    // Lit for the first half of each second since the last edit or caret move, so the caret shows
    // at once after either: lit at 0.3 s, dark at 0.7 s.
    const bool lit = std::fmod(Time::PreciseReal() - m_blink_start, kBlinkSeconds) < kBlinkSeconds / 2;
    m_caret_node->SetActive(IsEditing() && lit);
  }
}

void InputField::Handle(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Text) {
    Replace(m_caret, m_caret, event.text);
  } else if (event.kind == InputEvent::Kind::Key) {
    HandleKey(event.key);
  } else if (event.kind == InputEvent::Kind::Press) {
    const Ref<Node> pressed = Pointers::NodeAt(event.position);
    if (!pressed || !pressed->IsWithin(GetNode())) {
      EndEditing();
    }
  }
}

void InputField::HandleKey(Key key) {
  // Replacing an empty range with nothing leaves the value alone, so no change is raised, yet it
  // places the caret, restarts the blink and scrolls the view.
  const auto move_caret = [this](size_t offset) { Replace(offset, offset, ""); };
  switch (key) {
    case Key::Backspace:
      return Replace(Before(m_value, m_caret), m_caret, "");
    case Key::Delete:
      return Replace(m_caret, After(m_value, m_caret), "");
    case Key::Left:
      return move_caret(Before(m_value, m_caret));
    case Key::Right:
      return move_caret(After(m_value, m_caret));
    case Key::Home:
      return move_caret(0);
    case Key::End:
      return move_caret(m_value.size());
    case Key::Enter:
    case Key::Back:
      return EndEditing();
    default:
      return;
  }
}

/// As much of the text as may be added to a value that has `used` units already.
std::string InputField::Accepted(std::string_view text, int used) const {
  constexpr char32_t kDelete = 0x7F;
  std::u32string characters = DecodeUtf8(text);
  std::erase_if(characters, [this](char32_t c) {
    return m_digits_only ? c < U'0' || c > U'9' : c < U' ' || c == kDelete || c == kReplacementCharacter;
  });
  // With a limit of 10 and 8 units used, 2 are left. A limit of 0 or less means the default; a
  // value already over the limit leaves negative room, which counts as none.
  const int room = (m_limit > 0 ? m_limit : kDefaultLimit) - used;
  return Utf16Substring(EncodeUtf8(characters), 0, std::max(room, 0));
}

/// Puts the text in place of a range of the value, and the caret after it.
void InputField::Replace(size_t from, size_t to, std::string_view text) {
  std::string value = m_value;
  value.erase(from, to - from);
  // Measured after the erasing, so that the replaced text frees its room: with a limit of 5,
  // "hello" can give way to "world".
  const std::string added = Accepted(text, Utf16Length(value));
  value.insert(from, added);

  const bool changed = value != m_value;
  m_value = value;
  m_caret = from + added.size();
  m_blink_start = Time::PreciseReal();
  Show();
  if (changed) {
    // Passes the local copy, since a listener may set the field again.
    m_on_value_changed.RaiseGuarded(value);
  }
}

void InputField::Show() {
  if (m_placeholder) {
    m_placeholder->SetEnabled(m_value.empty());
  }
  if (!m_label) {
    return;
  }
  m_label->SetMarkup(false);
  m_label->SetWrap(m_multiline);
  m_label->SetMayOverflow(true);

  const std::string_view value = m_value;
  const size_t anchor = IsEditing() ? m_caret : 0;
  const auto fits = [&](size_t from, size_t to) { return Fits(value.substr(from, to - from)); };

  // Grow outwards from the caret: back to where the view began, on to the end, and back again if room is left.
  size_t first = anchor;
  size_t end = anchor;
  const auto grow_back_to = [&](size_t limit) {
    while (first > limit && fits(Before(value, first), end)) {
      first = Before(value, first);
    }
  };
  // With room for five characters and the caret at the end of "abcdefgh", this reaches back to
  // "defgh". One step left, the view still begins at "d", so the text stands still while the caret
  // moves within it.
  grow_back_to(m_first_shown);
  while (end < value.size() && fits(first, After(value, end))) {
    end = After(value, end);
  }
  // Fills the space left at the right when the end of the value is already in view, as after
  // deleting there.
  grow_back_to(0);

  m_first_shown = first;
  m_label->SetText(m_value.substr(first, end - first));
  if (IsEditing()) {
    PlaceCaret();
  }
}

bool InputField::Fits(std::string_view text) const {
  const Vec2 room = m_label->GetBox()->Size();
  // Wrapped text is measured at the box's width and limited by height; a single line is limited by
  // width.
  return m_multiline ? m_label->Measure(text, room.x).y <= room.y : m_label->Measure(text).x <= room.x;
}

void InputField::PlaceCaret() {
  // Made on first need, below the label so that it shares its space, and not a hit target, so that
  // it takes no presses.
  if (!m_caret_node) {
    m_caret_node = Node::Create("Caret", m_label->GetNode());
    m_caret_node->Add<Image>()->SetHitTarget(false);
  }
  m_caret_node->Get<Image>()->SetColor(m_label->GetColor());
  m_caret_node->Get<Box>()->SetSize({kCaretWidth, m_label->FontSize()});
  // The label holds only the shown stretch, so the offset is counted from there: caret 8 with the
  // view from 3 gives 5.
  m_caret_node->SetLocalPosition(Vec3(m_label->CaretPosition(m_caret - m_first_shown), 0));
}

}  // namespace lh
