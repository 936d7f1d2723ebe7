#pragma once

#include <string>

#include "shell/states/level_state.h"

namespace lh {

/// Plays a level straight from the start of the process, in English and with every feature switched off. There is no
/// boot and no home before it, so it loads the common bundles and makes the managers itself.
class MLState : public LevelState {
 protected:
  void OnLoadComplete() override;
  void OnFirstLoadStart() override;
  void OnSecondLoadStart() override;
  void OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) override;
  void LeaveWithoutLevel() override;

 private:
  void SubscribeBundles();
};

}  // namespace lh
