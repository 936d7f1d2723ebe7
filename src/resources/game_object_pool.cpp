/*
 * Hands out copies of scene nodes and templates and takes them back for reuse. Each source has a
 * stock with a queue of free copy ids, and each tracked copy has a record that points to its
 * stock. HandOut takes the oldest free copy or makes one, marks it in use, places it and shows it;
 * FreeToPool does the opposite and queues the id again. Activating or hiding a copy can run
 * component code that calls back into the pool, so the records are brought up to date before that
 * happens.
 */
#include "resources/game_object_pool.h"

#include <utility>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr float kSweepInterval = 0.5f;
/// A copy may stay hidden this long after it was handed out, while its user gets it ready.
constexpr float kSweepGrace = 1.0f;

}  // namespace

GameObjectPool& GameObjectPool::Instance() {
  static GameObjectPool pool;
  return pool;
}

Ref<Node> GameObjectPool::CreateObject(Ref<Node> source, CacheLevel level) {
  if (level == CacheLevel::NoCache) {
    const Ref<Node> copy = source->Clone(source->Parent());
    copy->SetActive(true);
    return copy;
  }
  // The clean-up runs only when a new source turns up, so repeated requests for a known one don't
  // pay for it. It must come before the stock is made, since it erases stocks that only the map
  // holds.
  if (!m_objectPools.contains(source->Id())) {
    ForgetDestroyedCopies();
  }
  std::shared_ptr<Stock>& stock = m_objectPools[source->Id()];
  if (!stock) {
    stock = std::make_shared<Stock>();
    stock->node = source;
  }
  return HandOut(stock, level);
}

Ref<Node> GameObjectPool::CreateObject(const std::shared_ptr<Template>& prefab, CacheLevel level) {
  if (!prefab) {
    throw NullError("There is no template to copy");
  }
  if (level == CacheLevel::NoCache) {
    const Ref<Node> copy = prefab->Instantiate();
    copy->SetActive(true);
    return copy;
  }
  if (!m_objectPools.contains(prefab)) {
    ForgetDestroyedCopies();
  }
  std::shared_ptr<Stock>& stock = m_objectPools[prefab];
  if (!stock) {
    stock = std::make_shared<Stock>();
    stock->prefab = prefab;
  }
  return HandOut(stock, level);
}

Ref<Node> GameObjectPool::CreatePrefab(const std::string& resourcePath, Ref<Node> parent, CacheLevel cacheLevel) {
  const std::shared_ptr<Template> prefab = GameBundleManager::GetPrefab(resourcePath);
  if (!prefab) {
    Log::Error(" res " + resourcePath + " not exist!");
    return {};
  }
  const Ref<Node> copy = cacheLevel == CacheLevel::NoCache ? prefab->Instantiate() : CreateObject(prefab, cacheLevel);
  if (parent) {
    copy->SetParent(parent);
    // The pose is relative to the parent, so it is set after the copy has moved there.
    PoseTree().PlaceRoot(*copy);
  }
  return copy;
}

void GameObjectPool::PreLoadPrefab(const std::string& prefabName, Ref<Node> parent, int cacheCount,
                                   CacheLevel /*cacheLevel*/) {
  std::vector<Ref<Node>> copies;
  for (int i = 0; i < cacheCount; ++i) {
    // All copies are taken before one is freed, or each round would get the same copy back. Copies
    // that are already free count too: with two of them free, a cacheCount of 3 makes just one
    // more.
    const Ref<Node> copy = CreatePrefab(prefabName, nullptr, CacheLevel::NoRelease);
    // Stopping here gives one error line for a missing template instead of one per copy.
    if (!copy) {
      break;
    }
    copy->SetParent(parent);
    PoseTree().PlaceRoot(*copy);
    copies.push_back(copy);
  }
  for (const Ref<Node>& copy : copies) {
    FreeToPool(copy, FreeMode::Hide);
  }
}

void GameObjectPool::PreLoadGameObject(Ref<Node> source, int cacheCount, Ref<Node> parent, CacheLevel cacheLevel,
                                       FreeMode mode) {
  std::vector<Ref<Node>> copies;
  for (int i = 0; i < cacheCount; ++i) {
    copies.push_back(CreateObject(source, cacheLevel));
    copies.back()->SetParent(parent);
  }
  // As in PreLoadPrefab, freeing waits until all copies have been taken.
  for (const Ref<Node>& copy : copies) {
    FreeToPool(copy, mode);
  }
}

void GameObjectPool::FreeToPool(Ref<Node> object, FreeMode mode) {
  if (!object) {
    return;
  }
  CacheObject* cached = m_allCacheObjects.Find(object->Id());
  if (!cached) {
    object->Destroy();
    return;
  }

  // The books are settled first: the copy's components hear of the change, and may come back to the pool.
  const std::shared_ptr<Stock> stock = cached->stock;
  // Only the first return of a copy counts. Queueing its id twice would hand the same node to two
  // users.
  const bool wasInUse = std::exchange(cached->inUse, false);
  if (wasInUse) {
    cached->UsingStartTime = 0;
    cached->lastFreeMode = mode;
  }
  object->SetActive(mode != FreeMode::Hide && mode != FreeMode::HideReset);
  // The node is tested again because the change of its active state may have led to its
  // destruction. The record is not used from here on for the same reason, and the stock is held by
  // a pointer of its own.
  if (wasInUse && object && mode == FreeMode::ActiveReset) {
    Reset(object, *stock);
  }
  // The id is queued last, so that code run by the steps above cannot be handed this copy before
  // it is ready.
  if (wasInUse && object) {
    stock->free.push_back(object->Id());
  }
}

void GameObjectPool::FreeToDispose(Ref<Node> object) {
  // The id of a free copy stays in its stock's queue; TakeFreeCopy drops it when it gets there.
  if (object && m_allCacheObjects.Remove(object->Id())) {
    object->Destroy();
  }
}

void GameObjectPool::DisposeAll() {
  for (const auto& [id, cached] : m_allCacheObjects) {
    if (cached.Object) {
      cached.Object->Destroy();
    }
  }
  m_allCacheObjects.clear();
  m_objectPools.clear();
}

bool GameObjectPool::IsCacheObject(Ref<Node> object) const {
  return object && m_allCacheObjects.Contains(object->Id());
}

void GameObjectPool::PoolUpdate() {
  if (Time::Now() - m_lastFreeUpdateTime <= kSweepInterval) {
    return;
  }
  for (const int32_t id : m_allCacheObjects.Keys()) {
    const CacheObject* cached = m_allCacheObjects.Find(id);
    // The record is looked up afresh for each id, since sweeping an earlier copy may have removed
    // it.
    if (cached && cached->inUse) {
      m_lastFreeUpdateTime = Time::Now();
      Sweep(id);
    }
  }
}

void GameObjectPool::RestTransfromToDefalut(Ref<Node> copy, Ref<Node> source) {
  PoseTree::Of(*source).Restore(copy);
}

Ref<Node> GameObjectPool::HandOut(std::shared_ptr<Stock> stock, CacheLevel level) {
  Ref<Node> copy = TakeFreeCopy(*stock);
  if (!copy) {
    copy = MakeCopy(*stock);
    m_allCacheObjects.TryAdd(copy->Id(), {.stock = stock, .Object = copy, .Level = level});
  }
  CacheObject& cached = m_allCacheObjects.At(copy->Id());
  cached.inUse = true;
  cached.UsingStartTime = Time::Now();
  // Reading the mode also clears it, so a HideReset is carried out once. The result is kept in a
  // local because activating the copy may change the records.
  const bool needsReset = std::exchange(cached.lastFreeMode, FreeMode::None) == FreeMode::HideReset;

  Place(copy, *stock);
  copy->SetActive(true);
  if (needsReset) {
    Reset(copy, *stock);
  }
  return copy;
}

Ref<Node> GameObjectPool::TakeFreeCopy(Stock& stock) {
  while (!stock.free.empty()) {
    const int32_t id = stock.free.front();
    stock.free.pop_front();
    // The queue holds ids, not nodes, so a copy destroyed in the meantime shows up here: its
    // record is missing or its node is gone. Such ids are dropped until a live copy is found or
    // the queue is empty.
    const CacheObject* cached = m_allCacheObjects.Find(id);
    if (cached && cached->Object) {
      return cached->Object;
    }
    m_allCacheObjects.Remove(id);
  }
  return {};
}

Ref<Node> GameObjectPool::MakeCopy(Stock& stock) {
  if (!stock.prefab) {
    return stock.node->Clone(stock.node->Parent());
  }
  // A template's poses are known only once its components are configured, and must be noted before they wake.
  const Ref<Node> cradle = Node::Create("Cradle");
  cradle->SetActive(false);
  const Ref<Node> copy = stock.prefab->Instantiate(cradle);
  stock.prefabPose = PoseTree::Of(*copy);
  copy->SetParent(nullptr);
  cradle->DestroyNow();
  return copy;
}

void GameObjectPool::Place(Ref<Node> copy, const Stock& stock) {
  if (stock.prefab) {
    stock.prefabPose.PlaceRoot(*copy);
    return;
  }
  if (const Ref<Node> parent = stock.node->Parent()) {
    // Keeping the world pose has no lasting effect, since the local pose is overwritten below. If
    // the source has no parent, the copy stays under the one it has.
    copy->SetParent(parent, Keep::World);
  }
  copy->SetLocalScale(stock.node->LocalScale());
  copy->SetLocalPosition(stock.node->LocalPosition());
  copy->SetLocalAngles(stock.node->LocalAngles());
}

// A template's copy returns to the poses noted when a copy was last made, while a node's copy
// takes the poses its source has at this moment.
void GameObjectPool::Reset(Ref<Node> copy, const Stock& stock) {
  if (stock.prefab) {
    stock.prefabPose.Restore(copy);
  } else if (stock.node) {
    RestTransfromToDefalut(copy, stock.node);
  }
}

// The records go first, because each holds a share of its stock. A stock with two copies has a use
// count of 3, and once both records are gone only the map's own share is left, which is the sign
// to erase it.
void GameObjectPool::ForgetDestroyedCopies() {
  for (const int32_t id : m_allCacheObjects.Keys()) {
    if (!m_allCacheObjects.At(id).Object) {
      m_allCacheObjects.Remove(id);
    }
  }
  // Each copy that is left holds its source's stock.
  std::erase_if(m_objectPools, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void GameObjectPool::Sweep(int32_t id) {
  const CacheObject& cached = m_allCacheObjects.At(id);
  // The grace time runs from the handing out, not from the hiding. A copy handed out at 5.0 and
  // hidden at 5.3 stays until after 6.0, but one hidden at 9.0 can be taken back by the next
  // sweep.
  if (cached.UsingStartTime <= 0 || Time::Now() - cached.UsingStartTime <= kSweepGrace) {
    return;
  }
  // A destroyed copy is forgotten whatever its level; NoRelease only protects copies that still
  // exist.
  if (!cached.Object) {
    m_allCacheObjects.Remove(id);
  } else if (cached.Level != CacheLevel::NoRelease && !cached.Object->IsActive()) {
    FreeToPool(cached.Object, FreeMode::Hide);
  }
}

}  // namespace lh
