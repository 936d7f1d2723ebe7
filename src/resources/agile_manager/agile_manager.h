#pragma once

#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "resources/agile_manager/agile_order.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/agile_manager/mode3_agile.h"
#include "resources/agile_manager/mode4_agile.h"
#include "resources/agile_manager/mode_group.h"

namespace lh {

class Camera;

/// Where game code plays a named animation on something visible. It hands out builders, and keeps what their runs
/// share: the layer on which copies fly above everything else, the delayed starts, the timed actions and the sorting
/// orders.
///
///     AgileManager::Mode1("common_collect").Image("kit_coin").MoveFromTo(cell, counter).OnAllComplete(count).Play();
///     AgileManager::Mode2("common_bump", icon).Delay(0.2f).Play();
///
/// A builder is never freed, so it may be read after `Play`; but once its run is complete it serves another caller.
/// Runs outlive whoever started them: bind callbacks to their owner.
class AgileManager {
 public:
  /// Something to do at a moment of a run.
  struct TimeAction {
    /// From the start of the run while a builder holds it; game time once the manager does.
    float execTime = 0;
    Callback<void(Ref<Node>)> action;
    /// If there is one, the action also waits for it.
    Callback<bool()> condition;
    /// What the run animates. It may be gone by then.
    Ref<Node> obj;
  };

  /// Stands for a vector that was not given.
  static constexpr Vec3 defaultPos{-999, -999, -999};
  /// At this scale a sprite on the layer is as large as in a window.
  static constexpr Vec3 defaultScale{100, 100, 1};

  /// Sets up the layer, once the common bundles are in. Only the first call does anything; it throws if the scene or
  /// the content lacks something.
  static void Init();
  /// Adds a few flying copies of each kind to the current state's pool.
  static void PreloadAgileObjects();
  /// Every frame. What a delayed start or a timed action throws is logged, and that one is dropped.
  static void Update();

  /// On a flying copy, which shows a sprite or carries an object.
  static Mode1Agile& Mode1(const std::string& agileName);
  /// On the object itself.
  static Mode2Agile& Mode2(const std::string& agileName, Ref<Node> target);
  /// On a copy that stands in for the object.
  static Mode3Agile& Mode3(const std::string& agileName, Ref<Node> target);
  /// A composite of `MergeAgileAsset`; throws for an unknown one.
  static Mode4Agile& Mode4(const std::string& mergeAgile);
  static Mode1Group& Mode1s(const std::string& agileName, int count);
  static Mode2Group& Mode2s(const std::string& agileName, std::vector<Ref<Node>> objs);

  static void AddTimeAction(TimeAction action);

  /// Whether any player is at work, also one that a window or other code has started.
  static bool IsPlaying();
  /// Drops the waiting runs and the timed actions, and completes what is playing.
  static void StopAll();

  /// Rises with each call, so that a later flight passes in front; after a quiet second it starts over.
  static int GetDefaultAgileOrder(AgileOrder order);

  /// The turn about z, above -90 and up to 270 degrees, that makes a picture that points up point from `from` to `to`.
  static float angle_360(DVec3 from, DVec3 to);

  static inline Ref<Camera> agileCamera;
  /// In pixels, as of the last search for a point's camera.
  static inline float screenWidth = 0;
  static inline float screenHeight = 0;

 private:
  friend class BaseMode;

  static void StartLater(BaseMode& run);
  static void DestroyLater(Ref<Node> object);
  static Ref<Node> FlyingTemplate(const std::string& name);
};

}  // namespace lh
