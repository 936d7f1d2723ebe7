/*
 * Serves the built-in resources from one bundle shared by the whole process. It is reopened when
 * the package folder changes, and a failed opening is tried again on the next call.
 */
#include "platform/assets/built_in.h"

#include "platform/assets/bundle.h"
#include "platform/assets/package.h"

namespace lh {

std::shared_ptr<Asset> BuiltIn::Load(std::string_view path, AssetTypeTest is_wanted) {
  static std::shared_ptr<Bundle> bundle;
  static std::filesystem::path read_from;
  if (!bundle || read_from.native() != Package::Folder().native()) {
    read_from = Package::Folder();
    bundle = Bundle::FromFile(Package::PathOf(kBundleName));
  }
  return bundle ? bundle->Load(path, is_wanted) : nullptr;
}

}  // namespace lh
