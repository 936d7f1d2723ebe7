#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"

namespace lh {

/// Where a request takes its bundle from, and what for. `CacheLoad`, `Local` and `RemoteLoad` load the bundle; the
/// other three only fetch it into the cache.
LH_ENUM(BundleRequestState, CacheLoad, HotUpgrade, Local, RemoteLoad, ForceUpgrade, Download);

/// The read-only view of a bundle request that callbacks and listeners are given.
class IBundleRequestState {
 public:
  virtual ~IBundleRequestState() = default;

  /// From 0 to 1, smoothed.
  virtual float GetProgress() const = 0;
  virtual std::any GetTag() const = 0;
  virtual std::string GetGroup() const = 0;
  virtual BundleRequestState GetState() const = 0;
  virtual const std::string& GetBundleName() const = 0;
  virtual bool IsComplete() const = 0;
  /// Whether it uses the network.
  virtual bool IsDownloading() const = 0;
  /// The file's size according to the catalogue; 0 if that does not list it.
  virtual uint64_t GetSize() const = 0;
  virtual uint64_t GetDownloadedSize() const = 0;
};

/// A request as its caller sets it up, in the frame in which it was made:
///
///     GameBundleManager::LoadBundle("ui/ui_shop", true)->OnComplete(Callback(this, &Shop::Open))->Start();
///
/// A retry keeps the completion callback and the tag, and nothing else that is set here.
class IBundleRequestAction {
 public:
  using Handle = std::shared_ptr<IBundleRequestAction>;
  using Listener = Callback<void(const IBundleRequestState&)>;

  virtual ~IBundleRequestAction() = default;

  /// Asked by `Start`. If the answer is no, the request is dropped without a word.
  virtual Handle OnCondition(Callback<bool()> condition) = 0;
  /// Runs once, in a later frame, and only on success.
  virtual Handle OnComplete(Listener callback) = 0;
  virtual Handle OnStart(Listener callback) = 0;
  /// Runs in every frame in which the request is under way.
  virtual Handle OnProgressChange(Listener callback) = 0;
  virtual Handle SetTag(std::any tag) = 0;
  virtual Handle SetGroup(std::string group) = 0;
  /// One step; for the manager.
  virtual void Update() = 0;
  virtual void Start() = 0;
};

/// A request that is complete from the start. In editor mode the states report their bundles with it.
class TestBundleRequestState final : public IBundleRequestState {
 public:
  TestBundleRequestState() = default;
  explicit TestBundleRequestState(std::string bundle) : m_bundle(std::move(bundle)) {}

  float GetProgress() const override { return 1; }
  std::any GetTag() const override { return {}; }
  std::string GetGroup() const override { return {}; }
  BundleRequestState GetState() const override { return BundleRequestState::Local; }
  const std::string& GetBundleName() const override { return m_bundle; }
  bool IsComplete() const override { return true; }
  bool IsDownloading() const override { return false; }
  uint64_t GetSize() const override { return 1; }
  uint64_t GetDownloadedSize() const override { return 1; }

 private:
  std::string m_bundle;
};

}  // namespace lh
