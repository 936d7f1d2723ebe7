#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Text;

/// The offer that breaks the first or the second piggy open: what it holds now, what the next one holds, and the
/// price beside the crossed-out one.
class UIPiggyBuy final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  void ShowPrices();
  void ShowEditionPictures();

  Ref<Text> picNextCount;
  Ref<Text> picNowCount;
  Ref<Text> tipNextCount;
  Ref<Text> currentCount;
  Ref<Text> m_cost;
  Ref<Text> m_fakeCost;
  Ref<Button> buyBtn;
  Ref<Button> closeBtn;
};

}  // namespace lh
