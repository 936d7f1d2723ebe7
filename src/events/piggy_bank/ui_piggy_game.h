#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Image;
class Text;

/// After a won level: the gems going into the piggy, or the full piggy shaking. It closes itself a second after its
/// show, and takes no input.
class UIPiggyGame final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;
  void OnBackKey() override {}

 private:
  void PlayFull();
  void PlayGemsIn();
  void PlayEffect(const char* name, Vec3 position);

  Ref<Text> m_text;
  float m_time = 0;
  /// The close timer runs.
  bool hang = false;
  Ref<Image> m_mainImg;
};

}  // namespace lh
