#pragma once

#include "shell/states/home_state.h"

namespace lh {

/// The home as a list of levels, without a room to decorate.
class MenuState : public HomeState {
 protected:
  void OnLoadComplete() override;
  void OnFirstLoadStart() override;
  void OnSecondLoadStart() override;
  void OnUnLoad() override;

 private:
  void SubscribeBundles();
  void DrawCurtain();
  void OnCovered();
  void LoadData();
};

}  // namespace lh
