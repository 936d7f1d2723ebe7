#pragma once

#include <string>

#include "framework/app/state.h"

namespace lh {

/// What the two home states, the map and the menu, have in common. Before each entry it asks the live events whether
/// they are on, so that only their bundles are loaded; it ticks the home panel and the teams, and does the bookkeeping
/// of a visit. A derived class draws the curtain, and puts its own steps between those offered here.
class HomeState : public State {
 protected:
  static constexpr float kShortestFirstLoad = 1;

  void OnPreLoad(State& fromState) override;
  void OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) override;
  void OnLoadComplete() override;
  void OnUpdate() override;

  /// The bundles that both homes need, and the rule that fetches the remote ones ahead of time.
  void SubscribeHomeBundles();

  // For when the bundles are in.

  /// Makes the home panel, the room's overlay and the tutorial's window; on the first load only.
  void CreateOverlays();
  /// Loads the next stage, refreshes the counters, and lets the events and the teams prepare their data.
  static void PrepareVisit();

  /// For `OnUnLoad`. The home's windows stay.
  void ReleaseHomeBundles();

 private:
  void ToggleDeveloperPanel();
};

}  // namespace lh
