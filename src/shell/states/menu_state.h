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
  void OnUpdate() override;

 private:
  void SubscribeBundles();
  void DrawCurtain();
  void OnCovered();
  void LoadData();

  /// The first queued window of a visit waits for the curtain to lift.
  bool m_firstPopDue = false;
};

}  // namespace lh
