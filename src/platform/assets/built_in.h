#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/asset.h"

namespace lh {

/// The resources that are always at hand, before any bundle is loaded: default tables, fonts, the first scene. They
/// are one bundle in the package folder, opened on first use.
class BuiltIn {
 public:
  static constexpr std::string_view kBundleName = "builtin";

  /// The resource with that path, given without extension ("Data/BundleStructure"), or with that bare name; or none.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, &IsAssetOfType<T>));
  }
  static std::shared_ptr<Asset> Load(std::string_view path, AssetTypeTest is_wanted);
};

}  // namespace lh
