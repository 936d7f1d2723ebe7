/*
 * Starts the flights of the level and takes the objects they carry from the pool of the current
 * state. Play either sets up a named animation or, when there is none, queues the same callbacks
 * on the timer, so callers get their landing both ways. The helpers below it answer with an empty
 * reference when there is no state or template.
 */
#include "level/level_flights.h"

#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "level/level_windows.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

/// Without an animation database (the rules run without content in their tests) a flight lands at once. With one, a
/// missing flight is a fault of the content: it is reported, and still lands, since a lock or a count waits on it.
bool HasFlight(const std::string& agileName) {
  const Ref<AgileDB> database = AgileDB::Instance();
  if (!database) {
    return false;
  }
  if (database->Contains(agileName)) {
    return true;
  }
  GameDebug::LogError("GameLogic", "There is no flight " + agileName);
  return false;
}

}  // namespace

float LevelFlight::Play() const {
  if (!HasFlight(agileName)) {
    // The callbacks are captured by value because the flight is often a local of the caller and is
    // gone before the delay has passed.
    Timer::AddDelayFunc(delay, [onStart = onStart, onComplete = onComplete] {
      if (onStart) {
        onStart();
      }
      if (onComplete) {
        onComplete();
      }
    });
    return delay;
  }
  Mode1Agile& flight = AgileManager::Mode1(agileName);
  // An object takes precedence over an image when both are given.
  if (object) {
    flight.Object(object);
  } else if (image.empty()) {
    flight.Object();
  } else {
    flight.Image(image);
  }
  if (to) {
    flight.MoveFromTo(DVec3(from), DVec3(*to));
  } else {
    flight.SetStartPos(DVec3(from));
  }
  flight.Delay(delay).Sound(sound).SetTimeScale(timeScale);
  // Zero stands for the flight's own depth, so a depth of 0 cannot be asked for explicitly.
  if (depth != 0) {
    flight.Depth(depth);
  }
  if (onStart) {
    flight.OnStart([onStart = onStart](Ref<Node>) { onStart(); });
  }
  if (onComplete) {
    flight.OnAllComplete(onComplete);
  }
  const float duration = flight.GetDuration();
  flight.Play();
  return duration;
}

Ref<Node> TakeFromPool(const char* name, GameObjectPool::CacheLevel cache) {
  State* state = LevelWindows::CurrentState();
  if (!state || !GameBundleManager::GetPrefab(name)) {
    return {};
  }
  return state->Pool.CreatePrefab(name, cache);
}

Ref<Node> TakeCollectIcon(const std::string& sprite, bool shadow, const std::string& carrier) {
  Ref<Node> icon = carrier.empty() ? Ref<Node>() : TakeFromPool(carrier.c_str());
  if (!icon) {
    icon = TakeFromPool("Effect_CollectFly");
  }
  if (icon) {
    // Sprite and shadow are set at every take, whatever the icon showed before.
    AppExtensions::SetSprite(AppExtensions::FindComponent<SpriteRenderer>(icon, "Ani/GameElem"), sprite);
    AppExtensions::SetActive(AppExtensions::FindTransform(icon, "Shadow"), shadow);
    icon->SetActive(false);
  }
  return icon;
}

}  // namespace lh
