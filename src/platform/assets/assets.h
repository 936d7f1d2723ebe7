#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/core/type_name.h"

namespace lh {

class Bundle;

/// Finds an asset by name wherever it is: in the open bundles, oldest first, then among the built-in resources. This
/// is how a component resolves the sprite, clip or font that its template names. Names ignore case.
class Assets {
 public:
  /// The asset, or none if nothing of that name and type is at hand.
  template <class T>
  static std::shared_ptr<T> TryFind(std::string_view name) {
    return std::dynamic_pointer_cast<T>(Search(name, &IsAssetOfType<T>));
  }

  /// The same, for content that should be there: a miss is reported as a content fault. An empty name asks for
  /// nothing, and gives none without a report.
  template <class T>
  static std::shared_ptr<T> Find(std::string_view name) {
    std::shared_ptr<T> asset = TryFind<T>(name);
    if (!asset && !name.empty()) {
      ReportMissing(TypeName<T>(), name);
    }
    return asset;
  }

  /// Makes an asset that was put together in code findable by its name, ahead of any bundle's.
  static void Add(std::shared_ptr<Asset> asset);

 private:
  friend class Bundle;

  static void Include(std::weak_ptr<Bundle> bundle);
  static std::shared_ptr<Asset> Search(std::string_view name, AssetTypeTest is_wanted);
  static void ReportMissing(const std::string& type, std::string_view name);
};

}  // namespace lh
