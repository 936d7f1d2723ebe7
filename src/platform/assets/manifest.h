#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/json_record.h"

namespace lh {

class Bundle;

/// What one build of the content consists of: each bundle's content hash and the bundles it depends on directly. It
/// travels as the only asset of a bundle named "Android", in the package folder and on the content server.
class Manifest final : public Asset {
 public:
  static constexpr std::string_view kBundleName = "Android";

  struct Entry {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;

    LH_JSON_FIELDS(name, hash, dependencies);
  };

  /// The manifest inside a bundle; none if it has none.
  static std::shared_ptr<Manifest> From(Bundle& bundle);
  /// The manifest that shipped with the game; none if it is missing or damaged.
  static std::shared_ptr<Manifest> FromPackage();
  /// Reads a ".manifest" entry, a JSON array of `Entry` records. Throws when it is malformed, or holds a name or a
  /// hash that is not valid.
  static std::shared_ptr<Manifest> Decode(std::string_view text);

  explicit Manifest(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

  const std::vector<Entry>& Entries() const { return m_entries; }
  /// Null for a bundle that the manifest does not list.
  const Entry* Find(std::string_view bundle_name) const;

  /// The bytes of the file "Android".
  std::string ToBundleFile() const;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace lh
