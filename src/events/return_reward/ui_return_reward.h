#pragma once

#include <memory>

#include "framework/ui/ui_window.h"

namespace lh {

class RewardCells;

/// Welcomes a player back with a gift, and credits it as the window closes: either button or the back key, once a
/// showing. The reward window then takes its place.
class UIReturnReward final : public UIWindow {
 public:
  UIReturnReward();
  ~UIReturnReward() override;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  std::unique_ptr<RewardCells> m_cells;
  bool hasInit = false;
  bool m_closing = false;
};

}  // namespace lh
