#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/ui/control.h"

namespace lh {

class Text;

/// A choice of one text among a few. A click opens the list of entries over everything else that the outermost node
/// holding it on its canvas holds (a window, say), out of reach of any clipping; a click
/// on an entry chooses it and closes the list, and so does a second click on the control. The label shows the entry
/// chosen. The list closes too when the control is switched off or hidden, so that it never stays behind on its own.
///
/// The entries are copies of one template row below the list, made afresh each time the list opens, each named
/// "Item" and its index so that it can be found ("DropdownServer/Item2"). A row takes clicks through a `Button` of
/// its own, and its first text shows the entry.
///
/// Attributes: those of `Control`; `value`; `options` (entries separated by '|'); `label`, the text below it that
/// shows the chosen entry ("Label" if absent); `list`, the node below it that opens ("List" if absent); `item`, the
/// template row ("Item" if absent).
class Dropdown final : public Control {
 public:
  const std::vector<std::string>& Options() const { return m_options; }
  /// Keeps the value within the new entries, without raising `OnValueChanged`.
  void SetOptions(std::vector<std::string> options);

  /// The index of the chosen entry; 0 while there are none.
  int Value() const { return m_value; }
  /// Kept within the entries. Raises `OnValueChanged` if that changes it.
  void SetValue(int value);
  /// For a value that comes from what the dropdown controls, so that nothing is written back.
  void SetValueWithoutNotify(int value);
  Event<int>& OnValueChanged() { return m_on_value_changed; }

  bool IsOpen() const { return m_open; }
  void Open();
  void Close();

  void Configure(const Attributes& attributes) override;

 private:
  void Activate() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Where the list stands while it is closed.
  struct Home {
    Ref<Node> parent;
    Vec3 scale{1};
    Vec2 position{0};
    Vec2 extra_size{0};
  };

  Ref<Node> TopWithinCanvas() const;
  int Clamped(int value) const;
  void Choose(int index);
  void FillList();
  void ShowValue();

  Event<int> m_on_value_changed;
  std::vector<std::string> m_options;
  Ref<Text> m_label;
  Ref<Node> m_list;
  Ref<Node> m_item;
  std::vector<Ref<Node>> m_rows;
  Home m_home;
  int m_value = 0;
  bool m_open = false;
};

}  // namespace lh
