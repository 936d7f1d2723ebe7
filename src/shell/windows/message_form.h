#pragma once

#include <array>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/ordered_map.h"

namespace lh {

class Button;
class Node;
class Text;

/// What the two message boxes share: a title, a text, and either one button in the centre or one on each side, with
/// the actions that they run once.
class MessageForm {
 public:
  enum class Side { Left, Right, Center };
  static constexpr std::array kSides{Side::Left, Side::Right, Side::Center};

  void Bind(Ref<Node> layout);
  Ref<Button> ButtonAt(Side side) { return ChoiceAt(side).button; }

  void SetTitle(const std::string& title);
  void SetTips(const std::string& tips);
  void SetButton(Side side, Action action, const std::string& text);
  void HideButtons();
  void AddCallback(const std::string& key, Action callback);

  /// Runs that button's action, and after the centre button's the added callbacks.
  void Answer(Side side);

 private:
  struct Choice {
    Ref<Button> button;
    Ref<Text> label;
    Action action;
  };

  Choice& ChoiceAt(Side side) { return m_choices[static_cast<size_t>(side)]; }

  Ref<Text> m_textTitle;
  Ref<Text> m_textTips;
  std::array<Choice, kSides.size()> m_choices;
  OrderedMap<std::string, Action> m_callbackMap;
};

/// The chained setters of a message box: `box->SetTitle(title).SetTips(text).SetCenterButton().ShowMessage()`.
/// Whatever a caller does not set stays as the last message left it. An empty title or label gets the usual words.
template <class Self>
class MessageSetters {
 public:
  Self& SetTitle(const std::string& title) {
    m_form.SetTitle(title);
    return Chain();
  }

  Self& SetTips(const std::string& tips) {
    m_form.SetTips(tips);
    return Chain();
  }

  /// Hides the side buttons.
  Self& SetCenterButton(Action action = {}, const std::string& text = {}) {
    m_form.SetButton(MessageForm::Side::Center, action, text);
    return Chain();
  }

  /// This and the next hide the centre button, and leave the other side as it is.
  Self& SetLeftButton(Action action = {}, const std::string& text = {}) {
    m_form.SetButton(MessageForm::Side::Left, action, text);
    return Chain();
  }

  Self& SetRightButton(Action action = {}, const std::string& text = {}) {
    m_form.SetButton(MessageForm::Side::Right, action, text);
    return Chain();
  }

  Self& SetNoButton() {
    m_form.HideButtons();
    return Chain();
  }

  /// Runs after the next press of the centre button. Under one key, the first callback stays.
  Self& AddCallback(const std::string& key, Action callback) {
    m_form.AddCallback(key, callback);
    return Chain();
  }

 protected:
  MessageForm m_form;

 private:
  Self& Chain() { return static_cast<Self&>(*this); }
};

}  // namespace lh
