#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/core/enum_names.h"
#include "platform/core/ordered_map.h"
#include "platform/scene/node.h"
#include "resources/pose_tree.h"

namespace lh {

class Template;

/// Keeps copies of templates for reuse, so that effects, list items and windows are not made again and again. A source
/// is either a bundle's template or a node of the scene. A copy is in use or free, and the free copies of a source are
/// handed out again oldest first. Copies that someone else has destroyed are simply forgotten.
///
/// Every state has a pool of its own; the global one is never swept.
class GameObjectPool {
 public:
  /// Fixed when a copy is first made. `NoCache` gives a plain copy that the pool does not track, and the sweep never
  /// takes a `NoRelease` copy back. The others are alike: no level has a time limit.
  LH_NESTED_ENUM(CacheLevel, NoCache, Cache5min, Cache10min, Cache30min, NoRelease, NoRefrence);
  /// Whether a freed copy is hidden, and whether its tree gets the source's poses back: `HideReset` at its next use,
  /// `ActiveReset` at once. `None` is like `Active`.
  LH_NESTED_ENUM(FreeMode, None, Hide, Active, HideReset, ActiveReset);

  static GameObjectPool& Instance();

  GameObjectPool() = default;
  GameObjectPool(const GameObjectPool&) = delete;

  /// An active copy in the source's local pose, and under its parent if it has one.
  Ref<Node> CreateObject(Ref<Node> source, CacheLevel level);
  Ref<Node> CreateObject(const std::shared_ptr<Template>& prefab, CacheLevel level);
  /// A copy of a template of the loaded bundles; none, with an error line, if there is no such template. Given a
  /// parent, it sits at that parent's origin, unscaled and unturned.
  Ref<Node> CreatePrefab(const std::string& resourcePath, Ref<Node> parent, CacheLevel cacheLevel);

  /// Has that many hidden copies ready. They are `NoRelease`, whatever level is asked for.
  void PreLoadPrefab(const std::string& prefabName, Ref<Node> parent, int cacheCount, CacheLevel cacheLevel);
  void PreLoadGameObject(Ref<Node> source, int cacheCount, Ref<Node> parent, CacheLevel cacheLevel, FreeMode mode);

  /// Takes a copy back. A node that is not one of this pool's is destroyed.
  void FreeToPool(Ref<Node> object, FreeMode mode = FreeMode::Hide);
  /// Destroys a copy, free or in use. Other nodes are left alone.
  void FreeToDispose(Ref<Node> object);
  void DisposeAll();
  bool IsCacheObject(Ref<Node> object) const;

  /// The sweep, for every frame: takes back the copies that their users have hidden and not returned.
  void PoolUpdate();

  /// Gives the nodes below `copy` the poses and active flags of those below `source`; or `copy` itself those of
  /// `source`, if that has no children.
  static void RestTransfromToDefalut(Ref<Node> copy, Ref<Node> source);

 private:
  /// The id of a node, or a template.
  using SourceKey = std::variant<int32_t, std::shared_ptr<Template>>;

  /// One source, with the ids of its free copies.
  struct Stock {
    Ref<Node> node;
    std::shared_ptr<Template> prefab;
    PoseTree prefabPose;
    std::deque<int32_t> free;
  };

  struct CacheObject {
    std::shared_ptr<Stock> stock;
    Ref<Node> Object;
    bool inUse = false;
    float UsingStartTime = 0;
    CacheLevel Level = CacheLevel::NoRelease;
    FreeMode lastFreeMode = FreeMode::None;
  };

  Ref<Node> HandOut(std::shared_ptr<Stock> stock, CacheLevel level);
  Ref<Node> TakeFreeCopy(Stock& stock);
  static Ref<Node> MakeCopy(Stock& stock);
  static void Place(Ref<Node> copy, const Stock& stock);
  static void Reset(Ref<Node> copy, const Stock& stock);
  void Sweep(int32_t id);
  /// Forgets the copies that someone else has destroyed, and the sources that have no copy left. A pool that is never
  /// disposed would otherwise keep every template that it was ever given, long after its bundle was loaded again.
  void ForgetDestroyedCopies();

  std::unordered_map<SourceKey, std::shared_ptr<Stock>> m_objectPools;
  /// By the id of the copy.
  OrderedMap<int32_t, CacheObject> m_allCacheObjects;
  float m_lastFreeUpdateTime = 0;
};

}  // namespace lh
