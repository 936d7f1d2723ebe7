/*
 * Keeps a list of options and the index of the chosen one, and shows them through a label and a
 * list of cloned rows. Opening fills the list, notes its place and moves it up the tree; closing
 * puts it back. A click on a row goes through `Choose` to `SetValue`, which tells the listeners.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/parts.h"
#include "platform/ui/text.h"

namespace lh {

void Dropdown::SetOptions(std::vector<std::string> options) {
  m_options = std::move(options);
  // Has to precede `ShowValue`, which indexes the options: with value 4, a cut from five entries
  // to three leaves 2.
  m_value = Clamped(m_value);
  if (m_open) {
    FillList();
  }
  ShowValue();
}

void Dropdown::SetValue(int value) {
  const int clamped = Clamped(value);
  if (clamped == m_value) {
    return;
  }
  m_value = clamped;
  ShowValue();
  m_on_value_changed.RaiseGuarded(clamped);
}

void Dropdown::SetValueWithoutNotify(int value) {
  m_value = Clamped(value);
  ShowValue();
}

// The list leaves the control for the top of what holds it on its canvas (a window, say), where nothing else of that
// is drawn over it and no scrolled view clips it; it comes back to its own place when it closes.
void Dropdown::Open() {
  if (m_open || !m_list) {
    return;
  }
  m_open = true;
  FillList();
  // Noted before the move, because keeping the world placement under another parent may rewrite
  // the local values.
  m_home = {m_list->Parent(), m_list->LocalScale()};
  if (const Ref<Box> box = m_list->Get<Box>()) {
    m_home.position = box->AnchoredPosition();
    m_home.extra_size = box->ExtraSize();
  }
  m_list->SetParent(TopWithinCanvas(), Keep::World);
  m_list->MakeLastSibling();
  m_list->SetActive(true);
}

void Dropdown::Close() {
  if (!m_open) {
    return;
  }
  // Cleared before the list is looked at, so that the dropdown counts as closed even if its list
  // is gone.
  m_open = false;
  if (!m_list) {
    return;
  }
  m_list->SetActive(false);
  if (m_home.parent && m_list->Parent() != m_home.parent) {
    m_list->SetParent(m_home.parent, Keep::Local);
    m_list->SetLocalScale(m_home.scale);
    if (const Ref<Box> box = m_list->Get<Box>()) {
      box->SetAnchoredPosition(m_home.position);
      box->SetExtraSize(m_home.extra_size);
    }
  }
}

void Dropdown::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  // Options come before the value, which is clamped to them: "a|b|c" with value 7 gives 2.
  if (const std::optional<std::string> options = attributes.Text("options")) {
    m_options = Split(*options, '|');
  }
  attributes.Read("value", m_value);
  m_value = Clamped(m_value);
  const Ref<Node> label = FindPart(*GetNode(), attributes, "label", "Label");
  m_label = label ? label->Get<Text>() : nullptr;
  m_list = FindPart(*GetNode(), attributes, "list", "List");
  m_item = FindPart(m_list ? *m_list : *GetNode(), attributes, "item", "Item");
  if (m_list) {
    m_list->SetActive(false);
  }
  if (m_item) {
    m_item->SetActive(false);
  }
  ShowValue();
}

void Dropdown::Activate() {
  if (m_open) {
    Close();
  } else {
    Open();
  }
}

void Dropdown::OnDisable() {
  Close();
  Control::OnDisable();
}

// An open list stands outside the control's tree, so it would outlive it.
void Dropdown::OnDestroy() {
  if (m_open && m_list && !m_list->IsWithin(GetNode())) {
    m_list->Destroy();
  }
}

Ref<Node> Dropdown::TopWithinCanvas() const {
  const Ref<Canvas> canvas = Canvas::Of(*GetNode());
  const Ref<Node> canvas_node = canvas ? canvas->GetNode() : nullptr;
  Ref<Node> top = GetNode();
  // Climbs to the child of the canvas node: from a dropdown in a panel in a window on the canvas,
  // to the window. Without a canvas it ends at the root.
  while (top->Parent() && top->Parent() != canvas_node) {
    top = top->Parent();
  }
  return top;
}

int Dropdown::Clamped(int value) const {
  // Without entries this is 0 rather than -1, as `std::clamp` needs an upper bound no lower than
  // the lower one.
  const int last = std::max(0, static_cast<int>(m_options.size()) - 1);
  return std::clamp(value, 0, last);
}

void Dropdown::Choose(int index) {
  // Closing comes first so that a listener that calls `SetOptions` does not refill the list, which
  // would destroy the row whose click is still being handled. Choosing the current entry just
  // closes the list.
  Close();
  SetValue(index);
}

void Dropdown::FillList() {
  for (const Ref<Node>& row : m_rows) {
    if (row) {
      row->DestroyNow();
    }
  }
  m_rows.clear();
  if (!m_item) {
    return;
  }
  for (int index = 0; index < static_cast<int>(m_options.size()); ++index) {
    const Ref<Node> row = m_item->Clone(m_list);
    row->SetName("Item" + std::to_string(index));
    // The template is switched off, and its copy with it.
    row->SetActive(true);
    if (const Ref<Text> text = row->GetBelow<Text>()) {
      text->SetText(m_options[static_cast<size_t>(index)]);
    }
    row->GetOrAdd<Button>()->OnClick().Add(this, [this, index] { Choose(index); });
    m_rows.push_back(row);
  }
}

void Dropdown::ShowValue() {
  if (m_label) {
    // The value is 0 even without entries, so emptiness is tested before indexing.
    m_label->SetText(m_options.empty() ? std::string() : m_options[static_cast<size_t>(m_value)]);
  }
}

}  // namespace lh
