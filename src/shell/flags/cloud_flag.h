#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"

namespace lh {

/// A source of remote flags: the values by which the game is tuned without a new release.
class CloudFlagInterface : public Tracked {
 public:
  ~CloudFlagInterface() override = default;

  /// Starts loading the values; `onComplete` runs once they are in the store.
  virtual void LoadServerFlag(std::string_view serverData, Action onComplete) = 0;
  /// Asks for another fetch, a while after the condition first holds.
  virtual void SetLoadCondition(Callback<bool()> condition) = 0;

  virtual int GetIntFlag(std::string_view key, int defaultValue) const = 0;
  int GetIntFlag(std::string_view key) const { return GetIntFlag(key, 0); }
  /// Empty when there is no such flag.
  virtual std::string GetStringFlag(std::string_view key) const = 0;

  /// Whether this source can load values.
  virtual bool IsActive() const = 0;
  virtual void Update() = 0;
  /// Whether this run's values are in place. Reads are valid before that too.
  virtual bool IsLoadFinished() const = 0;
};

/// Where the whole game reads its remote flags: `CloudFlag::Instance().GetIntFlag("UserChurn", 0)`.
class CloudFlag {
 public:
  /// The installed source, or `Default` while there is none.
  static CloudFlagInterface& Instance();
  /// The game installs a `FireBaseFlag` as it starts.
  static void SetInstance(std::unique_ptr<CloudFlagInterface> source);

  /// A `TorvinexFlag`.
  static CloudFlagInterface& Default();
};

}  // namespace lh
