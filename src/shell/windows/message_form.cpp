/*
 * Fills in a message box's widgets and runs what its buttons stand for. `Bind` must come first, as
 * the setters write straight to the widgets it finds; `SetButton` then stores an action and shows
 * its button, and `Answer` runs that action.
 */
#include "shell/windows/message_form.h"

#include "framework/localization/localization_manager.h"
#include "framework/safe_call.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// By `MessageForm::Side`.
constexpr std::array kButtonNames{"ButtonLeft", "ButtonRight", "ButtonCenter"};

std::string OrUsual(const std::string& text, std::string_view usualKey) {
  return text.empty() ? LocalizationManager::GetLocalizationStr(usualKey) : text;
}

}  // namespace

void MessageForm::Bind(Ref<Node> layout) {
  m_textTitle = layout->Find("TextTitle")->Get<Text>();
  m_textTips = layout->Find("TextTips")->Get<Text>();
  // The index is the number of a `Side`, so the enum, `kSides` and `kButtonNames` must keep one
  // order.
  for (size_t index = 0; index < m_choices.size(); ++index) {
    const Ref<Node> button = layout->Find(kButtonNames[index]);
    m_choices[index].button = button->Get<Button>();
    m_choices[index].label = button->Find("Text")->Get<Text>();
  }
}

void MessageForm::SetTitle(const std::string& title) {
  m_textTitle->SetText(OrUsual(title, "UI_Message"));
}

void MessageForm::SetTips(const std::string& tips) {
  m_textTips->SetText(tips);
}

void MessageForm::SetButton(Side side, Action action, const std::string& text) {
  if (side == Side::Center) {
    // Hides the centre button as well, which is shown again below with its new label.
    HideButtons();
  } else {
    ButtonAt(Side::Center)->GetNode()->SetActive(false);
  }
  Choice& choice = ChoiceAt(side);
  choice.action = std::move(action);
  choice.label->SetText(OrUsual(text, side == Side::Left ? "UI_Btn_Cancel" : "UI_Btn_OK"));
  choice.button->GetNode()->SetActive(true);
}

void MessageForm::HideButtons() {
  for (const Choice& choice : m_choices) {
    choice.button->GetNode()->SetActive(false);
  }
}

void MessageForm::AddCallback(const std::string& key, Action callback) {
  m_callbackMap.TryAdd(key, std::move(callback));
}

void MessageForm::Answer(Side side) {
  SafeCall::Call(ChoiceAt(side).action);
  if (side != Side::Center) {
    return;
  }
  // A callback may add another, which then waits for the next press.
  const OrderedMap<std::string, Action> due = m_callbackMap;
  for (const auto& [key, callback] : due) {
    callback();
  }
  // Keys stay taken until the whole round has run, so whatever a callback adds under one of them
  // is not kept.
  for (const auto& [key, callback] : due) {
    m_callbackMap.Remove(key);
  }
}

}  // namespace lh
