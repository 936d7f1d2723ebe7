#pragma once

#include <array>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

/// Chooses the picture behind the board, in a level, among the default one and those the player owns. A tap shows
/// a picture on the board at once; confirming keeps it for every later level, and cancelling puts the kept one back.
class UIBackGroundSelector final : public UIWindow {
 public:
  static constexpr int kSlotCount = 10;
  /// The picture that every player has.
  static constexpr int kDefaultBackground = 0;
  static constexpr const char* kStoreKey = "CurrentSelectGameBg";

  /// Offers the default picture and the owned ones again, and marks the chosen one.
  void RefreshBoard();
  void OnClickBgBtn(int slot);
  void OnClickConfirm();
  void OnClickCancel();

  const std::vector<int>& Offered() const { return m_backGroundList; }
  int Chosen() const { return m_curSelectBg; }

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void ShowSlot(int slot);
  void Close();

  std::vector<int> m_backGroundList;
  std::array<Ref<Node>, kSlotCount> m_bgObj{};
  int m_curSelectBg = kDefaultBackground;
};

}  // namespace lh
