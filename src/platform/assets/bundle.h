#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"

namespace lh {

class Archive;

/// A set of assets that is shipped, fetched and unloaded as one file. The file is a zip archive, and the extension of
/// an entry says what it holds:
///
///     .txt .json .bytes   TextAsset   any bytes
///     .png                Texture     a picture of its own
///     .atlas              Atlas       where its sprites lie on its pages: see atlas.h
///     .sprite             Sprite      the path of the atlas entry that holds the sprite of this name
///     .template           Template    a node tree: see template.h
///     .clip               Clip        see anim/clip.h
///     .wav                Sound       16-bit samples
///     .font               Font        see render/text/font.h
///     .manifest           Manifest    see manifest.h
///
/// Entries whose path starts with a dot are parts, not assets, and are not listed: ".name" holds the bundle's name,
/// and ".pages/" the atlases' pictures. An asset is decoded when it is first asked for, and then shared.
///
/// Bundles come from outside: a file that is no bundle does not open, and an entry that is damaged or too large is
/// logged and reads as missing.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  static constexpr size_t kMaxFileBytes = 256 << 20;
  static constexpr size_t kMaxEntryBytes = 64 << 20;
  static constexpr std::string_view kNameEntry = ".name";

  /// None when the data is no bundle. The bundle answers for itself at once, and `Assets::Find` after `Open`.
  static std::shared_ptr<Bundle> FromBytes(std::string bytes);
  /// Reads the file's entries as they are asked for, so keeps it open.
  static std::shared_ptr<Bundle> FromFile(const std::filesystem::path& file);

  /// The content hash of a bundle file: 32 hex digits, lower case.
  static std::string HashOf(std::string_view bytes);
  /// Whether a hash or a name from outside is fit to be part of a path.
  static bool IsValidHash(std::string_view hash) { return IsContentHash(hash); }
  static bool IsValidName(std::string_view name) { return IsSafeRelativeName(name); }
  /// The file name of a path without folders or extension: "ui/UILogin.template" gives "UILogin".
  static std::string_view AssetNameOf(std::string_view path);

  ~Bundle();

  const std::string& Name() const { return m_name; }
  /// The paths of all assets, in lower case and in the file's order.
  std::vector<std::string> AssetPaths() const;
  /// The same in the case they were baked with, as `ReadEntry` takes them.
  std::vector<std::string> ExactAssetPaths() const;

  /// The asset of that type with that path (the extension may be left off) or name, in any case; none if there is no
  /// such asset.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path_or_name) {
    return std::dynamic_pointer_cast<T>(Load(path_or_name, &IsAssetOfType<T>));
  }
  std::shared_ptr<Asset> Load(std::string_view path_or_name, AssetTypeTest is_wanted);

  /// The asset with exactly this path, as it was baked.
  std::shared_ptr<Asset> LoadEntry(const std::string& path);
  /// The bytes of any entry, by its exact path; none if it is missing, damaged or too large.
  std::optional<std::string> ReadEntry(const std::string& path, size_t max_bytes = kMaxEntryBytes) const;

  /// Lets `Assets::Find` search this bundle, until it is unloaded or nobody holds it any more.
  void Open();
  /// Empties the bundle. Assets that are still in use live on.
  void Unload();

 private:
  struct Entry {
    std::string path;
    std::shared_ptr<Asset> asset;
    bool has_been_decoded = false;
  };

  static std::shared_ptr<Bundle> FromArchive(std::unique_ptr<Archive> archive);
  Bundle(std::string name, std::unique_ptr<Archive> archive);
  void List(const std::string& path);
  std::span<const size_t> Matches(std::string_view path_or_name) const;
  std::shared_ptr<Asset> Decode(Entry& entry);

  std::string m_name;
  std::unique_ptr<Archive> m_archive;
  std::vector<Entry> m_entries;
  /// From lower-case paths and names to positions in `m_entries`.
  std::unordered_map<std::string, std::vector<size_t>> m_index;
};

}  // namespace lh
