/*
 * Reads and writes the list of bundles in a build. From, and through it FromPackage, asks a bundle
 * for the asset at kEntryPath, which reaches Decode by its ".manifest" extension. ToBundleFile
 * writes the entry under that same path.
 */
#include "platform/assets/manifest.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/bundle.h"
#include "platform/assets/bundle_writer.h"
#include "platform/assets/package.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"

namespace lh {
namespace {

constexpr const char* kEntryPath = "Android.manifest";

bool IsValid(const Manifest::Entry& entry) {
  return IsSafeRelativeName(entry.name) && IsContentHash(entry.hash) &&
         std::ranges::all_of(entry.dependencies, IsSafeRelativeName);
}

}  // namespace

std::shared_ptr<Manifest> Manifest::From(Bundle& bundle) {
  return bundle.Load<Manifest>(kEntryPath);
}

std::shared_ptr<Manifest> Manifest::FromPackage() {
  const std::shared_ptr<Bundle> bundle = Bundle::FromFile(Package::PathOf(kBundleName));
  // The bundle may be dropped on return; the manifest lives on through its own shared pointer.
  return bundle ? From(*bundle) : nullptr;
}

std::shared_ptr<Manifest> Manifest::Decode(std::string_view text) {
  auto entries = FromJsonText<std::vector<Entry>>(text);
  // One bad record refuses the whole manifest. Bundle::Decode catches the exception, so From then
  // gives none.
  if (!std::ranges::all_of(entries, IsValid)) {
    throw std::runtime_error("it lists a name or a hash that is not valid");
  }
  return std::make_shared<Manifest>(std::move(entries));
}

const Manifest::Entry* Manifest::Find(std::string_view bundle_name) const {
  const auto found = std::ranges::find(m_entries, bundle_name, &Entry::name);
  // Points into m_entries, so it is good only while the manifest lives.
  return found == m_entries.end() ? nullptr : &*found;
}

std::string Manifest::ToBundleFile() const {
  BundleWriter writer{std::string(kBundleName)};
  writer.Add(kEntryPath, ToJsonText(m_entries));
  return writer.Finish();
}

}  // namespace lh
