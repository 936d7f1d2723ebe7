#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class Text;

/// The piggy bank: how full it is, what it takes to break it open, the periodic reset's time, and the button that
/// buys it, at once for the last piggy, through the offer for the first two.
class UIPiggyBank final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnBackKey() override;
  void OnHideOver() override;

 private:
  void ShowTip();
  void ShowBuyText();
  void ShowCounts();
  bool OnBuy();

  Ref<Text> m_maxCount;
  Ref<Text> m_buyText;
  Ref<Text> m_currentCount;
  Ref<Text> m_tip;
  Ref<Text> m_diamondText;
  Ref<Text> m_timeText;
  Ref<Button> m_btnClose;
  Ref<Button> m_btnInfo;
  Ref<Button> m_btnBuy;
  Ref<Button> m_underBtn;
  Ref<Image> m_imgProgress;
  Ref<Image> m_midPic;
  Ref<Node> m_timeTrans;
};

}  // namespace lh
