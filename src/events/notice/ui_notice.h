#pragma once

#include "events/notice/ui_notice_data.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Node;
class Text;

/// Shows, once at start-up, either the news of a newer version or the announcement that a remote flag carries. The
/// button wakes after a few seconds, so that the message is read; it may then open an address, web pages only.
class UINotice final : public UIWindow {
 public:
  static constexpr float kLockSeconds = 3;

  /// Shows the upgrade news once a day for each version, else a notice that may be shown now, else nothing.
  void TryShow();

  /// Hands a web address to the browser; anything else is logged and left alone.
  static bool OpenWebPage(std::string_view url);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;
  void OnBackKey() override;

 private:
  bool TryShowUpgrade();
  bool TryShowRemote();
  std::string ReadRemoteText() const;
  void SetTexts(const std::string& title, const std::string& content, const std::string& button);
  void Unlock();
  void OnClickMain();

  Ref<Text> textTitle;
  Ref<Text> textTips;
  Ref<Button> mianBtn;
  Ref<Text> textBtn;
  Ref<Text> countDown;
  Ref<Node> countObj;
  float lockTime = 0;
  bool locked = false;
  bool showUpgrade = false;
  UINoticeData m_data;
};

}  // namespace lh
