#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class IBundleRequestState;
class Image;
class Text;

/// Shows how far the download in the background has come: the current bundle, and all of them.
class UIPreloadInfo final : public UIWindow {
  void OnCreate() override;
  void OnPreShow() override;
  void OnDestroy() override;
  void OnProgress(const IBundleRequestState& request, float total);
  void Display(float current, float total, const std::string& text);

  Ref<Image> m_imageProcessCurrent;
  Ref<Image> m_imageProcessTotal;
  Ref<Text> m_textProcess;
};

}  // namespace lh
