#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"

namespace lh {

class Text;

/// Stands in for an ad while testing: it says what would be shown, and once it is closed the music plays again and
/// the caller hears of it, once.
class UIMockADS final : public UIWindow {
 public:
  /// Keeps `callback` for the close, writes the text, and shows the window.
  void MockADS(const std::string& text, Action callback);

 private:
  void OnCreate() override;
  void OnPreHide() override;
  void Close();

  Ref<Text> m_message;
  Action m_callback;
};

}  // namespace lh
