/*
 * Keeps the state that animation runs share in one object and drives it once per frame. Init has
 * to come first, as it sets the camera, the layer, the templates and the ranges of sorting orders.
 * The Mode functions take a builder from its pool and prepare it; one handed to StartLater waits
 * until Update finds it due. Update starts due runs first, then clears leftovers, then fires timed
 * actions.
 */
#include "resources/agile_manager/agile_manager.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/assets/template.h"
#include "platform/core/log.h"
#include "platform/core/ordered_map.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "resources/agile/agile_asset.h"
#include "resources/agile/agile_db.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/builder_pool.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr const char* kLayerName = "TweenAnimationPanel";
constexpr int kPreloadedCopies = 5;
constexpr int kOrdersPerBand = 1000;
constexpr float kQuietSeconds = 1;

/// A range of sorting orders, and the last one that was handed out of it.
struct Band {
  int Base() const { return bound - kOrdersPerBand; }

  int bound = 0;
  int last = 0;
};

struct Shared {
  bool isInitialised = false;
  Ref<Node> layer;
  OrderedMap<std::string, Ref<Node>> templates;

  // Plain pointers will do, as builders are never freed.
  std::vector<BaseMode*> waitingRuns;
  std::vector<std::shared_ptr<AgileManager::TimeAction>> timeActions;
  std::vector<Ref<Node>> objectsToDestroy;

  std::array<Band, static_cast<size_t>(AgileOrder::Max)> bands;
  float lastOrderChangeTime = 0;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

// Passes a usable handle through, so that a lookup and its check fit into one expression; an empty
// one throws with the name of what is lacking.
template <class Handle>
Handle Required(Handle found, const std::string& what) {
  if (!found) {
    throw std::runtime_error("The animation layer needs " + what);
  }
  return found;
}

Ref<Node> CreateLayer(Ref<Camera> camera) {
  const Ref<Node> parent = Required(Scene::Find("Agile"), "the scene object Agile");
  const Ref<Node> layer = Required(GameBundleManager::GetPrefab(kLayerName), std::string("the template ") + kLayerName)
                              ->Instantiate(parent);
  layer->SetName(kLayerName);
  layer->SetLocalPosition(Vec3(0));
  layer->SetLocalScale(Vec3(1));
  layer->SetActive(true);
  Required(layer->Get<Canvas>(), "a canvas")->SetCamera(camera);
  return layer;
}

void CollectTemplates(Shared& shared) {
  for (const Ref<Node>& child : shared.layer->Children()) {
    const std::string& name = child->Name();
    if (name.find("Clone") != std::string::npos) {
      // Ends the walk instead of skipping the child, so templates have to stand before any copies
      // on the layer.
      return;
    }
    Required(!shared.templates.Contains(name), "templates of different names, and has two called " + name);
    shared.templates[name] = child;
  }
}

// The calls out of these two walks may add to the lists or empty them.

void StartDueRuns(std::vector<BaseMode*>& runs) {
  // Walks by index, because Play may add runs and so invalidate iterators. After an erase the
  // index stays, as the next run has moved into its place.
  for (size_t i = 0; i < runs.size();) {
    BaseMode& run = *runs[i];
    // A run starts in the first frame after its moment, not on it: started at 10 with a delay of
    // 0.5, it still waits at exactly 10.5.
    if (run.GetStartTime() + run.GetDelay() >= Time::Now()) {
      ++i;
      continue;
    }
    // Removed before it plays, so that Play can queue runs or empty the list without upsetting
    // this entry. The delay goes first too, or Play would still find it set.
    runs.erase(runs.begin() + static_cast<ptrdiff_t>(i));
    run.ClearDelay();
    // A window or a state that goes away leaves its waiting runs behind, which is nobody's mistake.
    if (!run.HasLostTarget()) {
      Guarded("A delayed animation", [&run] { run.Play(); });
    }
  }
}

/// False if the action has to wait on; one that throws is done with.
bool TryTimeAction(const AgileManager::TimeAction& timed) {
  if (timed.execTime > Time::Now()) {
    return false;
  }
  // Stays false if the condition or the action throws, so the action counts as done and is
  // dropped. A condition that returns false keeps it in the list for the next frame.
  bool isHeldBack = false;
  Guarded("An animation's timed action", [&] {
    isHeldBack = timed.condition && !timed.condition();
    if (!isHeldBack) {
      timed.action(timed.obj);
    }
  });
  return !isHeldBack;
}

void RunDueTimeActions(std::vector<std::shared_ptr<AgileManager::TimeAction>>& actions) {
  for (size_t i = 0; i < actions.size();) {
    // This copy keeps the action alive while it runs, even if the action empties the list.
    const std::shared_ptr<AgileManager::TimeAction> timed = actions[i];
    if (TryTimeAction(*timed)) {
      // Erased by identity rather than by index, since the list may have changed meanwhile; if the
      // entry is already gone, nothing happens.
      std::erase(actions, timed);
    } else {
      ++i;
    }
  }
}

void DestroyLeftovers(Shared& shared) {
  // The list is swapped out first, so that objects queued during a Destroy wait for the next
  // clean-up.
  for (const Ref<Node>& object : std::exchange(shared.objectsToDestroy, {})) {
    if (object) {
      object->Destroy();
    }
  }
  for (Band& band : shared.bands) {
    // Marks the range as used up, so that the next order wraps round to its beginning.
    band.last = band.bound;
  }
}

template <class Builder, class... Args>
Builder& HandOut(Args&&... args) {
  Builder& builder = BuilderPool<Builder>::Take();
  // Builders are reused, so each one is prepared anew for its caller before it is handed out.
  builder.Prepare(std::forward<Args>(args)...);
  return builder;
}

}  // namespace

void AgileManager::Init() {
  Shared& shared = TheShared();
  // Set before the work begins, so a call that follows a failed one returns at once as well.
  if (std::exchange(shared.isInitialised, true)) {
    return;
  }
  AgileDB::Load();
  const Ref<Node> cameraNode = Required(Scene::Find("AgileCamera"), "the scene object AgileCamera");
  agileCamera = Required(cameraNode->Get<Camera>(), "a camera on AgileCamera");
  shared.layer = CreateLayer(agileCamera);
  CollectTemplates(shared);

  // The ranges are stacked: the first has base 0 and bound 1000, the second base 1000 and bound
  // 2000, so a later kind lies in front of an earlier one.
  int base = 0;
  for (Band& band : shared.bands) {
    band = {.bound = base + kOrdersPerBand, .last = base};
    base = band.bound;
  }
}

void AgileManager::PreloadAgileObjects() {
  const Shared& shared = TheShared();
  for (const auto& [name, source] : shared.templates) {
    App::Instance->CurentState()->Pool.PreLoadGameObject(
        source, kPreloadedCopies, shared.layer, GameObjectPool::CacheLevel::NoRelease, GameObjectPool::FreeMode::Hide);
  }
}

void AgileManager::Update() {
  Shared& shared = TheShared();
  StartDueRuns(shared.waitingRuns);
  // A single waiting run holds back the clean-up, and with it the reset of the sorting orders.
  if (shared.waitingRuns.empty() && !shared.objectsToDestroy.empty()) {
    DestroyLeftovers(shared);
  }
  RunDueTimeActions(shared.timeActions);
}

Mode1Agile& AgileManager::Mode1(const std::string& agileName) {
  return HandOut<Mode1Agile>(agileName);
}

Mode2Agile& AgileManager::Mode2(const std::string& agileName, Ref<Node> target) {
  return HandOut<Mode2Agile>(agileName, target);
}

Mode3Agile& AgileManager::Mode3(const std::string& agileName, Ref<Node> target) {
  return HandOut<Mode3Agile>(agileName, target);
}

Mode4Agile& AgileManager::Mode4(const std::string& mergeAgile) {
  MergeAgileAsset::Load();
  return HandOut<Mode4Agile>(*MergeAgileAsset::GetAgileComplex(mergeAgile));
}

Mode1Group& AgileManager::Mode1s(const std::string& agileName, int count) {
  return HandOut<Mode1Group>(agileName, count);
}

Mode2Group& AgileManager::Mode2s(const std::string& agileName, std::vector<Ref<Node>> objs) {
  return HandOut<Mode2Group>(agileName, std::move(objs));
}

void AgileManager::AddTimeAction(TimeAction action) {
  TheShared().timeActions.push_back(std::make_shared<TimeAction>(std::move(action)));
}

bool AgileManager::IsPlaying() {
  return UIAgileObject::GetPlayingAgileCount() > 0;
}

void AgileManager::StopAll() {
  // Both lists are emptied before the players are stopped, so whatever their completion callbacks
  // queue stays queued.
  TheShared().waitingRuns.clear();
  TheShared().timeActions.clear();
  UIAgileObject::StopAll();
}

int AgileManager::GetDefaultAgileOrder(AgileOrder order) {
  Shared& shared = TheShared();
  Band& band = shared.bands.at(static_cast<size_t>(order));
  // In the second range, the first call after a quiet second gives 1000 and the next ones 1001,
  // 1002 and so on; after 2000 it goes on with 1001. Every call restarts the quiet time.
  if (Time::Now() - shared.lastOrderChangeTime > kQuietSeconds) {
    band.last = band.Base();
  } else {
    band.last = (band.last >= band.bound ? band.Base() : band.last) + 1;
  }
  shared.lastOrderChangeTime = Time::Now();
  return band.last;
}

float AgileManager::angle_360(DVec3 from, DVec3 to) {
  constexpr double kQuarterTurn = 90;
  const DVec2 back(from - to);
  const double distance = glm::length(back);
  // The clamp guards acos against rounding just beyond 1, which would give NaN. Aiming up yields
  // 90 - 90 = 0, left 90 + 0 = 90 and right 90 + 180 = 270; two equal points yield 90.
  const double angle = distance > 0 ? glm::degrees(std::acos(std::clamp(back.x / distance, -1.0, 1.0))) : 0;
  return static_cast<float>(kQuarterTurn + (back.y < 0 ? -angle : angle));
}

void AgileManager::StartLater(BaseMode& run) {
  // Only the address is kept, so the builder must not serve another run before this one has
  // started.
  TheShared().waitingRuns.push_back(&run);
}

void AgileManager::DestroyLater(Ref<Node> object) {
  TheShared().objectsToDestroy.push_back(object);
}

Ref<Node> AgileManager::FlyingTemplate(const std::string& name) {
  return TheShared().templates.At(name);
}

}  // namespace lh
