#pragma once

#include <memory>
#include <vector>

#include "framework/ui/ui_window.h"
#include "home_ui/ftue/ftue_manager.h"

namespace lh {

/// The overlay through which the tutorial speaks and points: the presenter of the tutorial engine.
// TODO(home_ui): present the steps: dialog, masks, lifted objects, finger, skip.
class UIFtue final : public UIWindow, public FtueManager::IFtueAdapter {
 public:
  void SetData(std::shared_ptr<const FtueData::FTUE> /*step*/) override {}
  void Start() override {}
  void End() override {}
  void OnEventTrigger(const std::vector<Ref<Node>>& /*objects*/) override {}
  bool IsFtueObj(const std::vector<Ref<Node>>& /*objects*/) const override { return false; }
  void ContinuePauseFtue() override {}
  Ref<Camera> GetCamera() const override { return {}; }
  bool IsAction(FtueManager::ContinueType /*type*/) const override { return false; }
};

}  // namespace lh
