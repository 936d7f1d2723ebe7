#pragma once

#include <memory>

#include "shell/windows/message_form.h"

namespace lh {

/// The message box for errors during the start. It needs no bundle, state or window manager; once the home has loaded
/// it is unloaded, and `UIMessageBox` takes its place.
class UIPreGameTips final : public Tracked, public MessageSetters<UIPreGameTips> {
 public:
  /// Builds the box if there is none.
  static Ref<UIPreGameTips> Instance();

  /// Here a label of blanks gets the usual word too.
  UIPreGameTips& SetLeftButton(Action action = {}, const std::string& text = {});

  void ShowMessage() { Show(); }
  void Show();
  void Hide();
  bool IsShowing() const { return m_isShowing; }
  void Unload();

  /// From `Unload` until a new box is built.
  static inline bool Unloaded = false;

  Ref<Node> transform;

 private:
  void Build();
  void OnClick(MessageForm::Side side);

  static inline std::shared_ptr<UIPreGameTips> instance;

  bool m_isShowing = false;
};

}  // namespace lh
