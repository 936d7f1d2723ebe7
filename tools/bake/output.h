#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"
#include "platform/assets/atlas.h"

namespace lh::bake {

/// What a name stands for. All but the last two are assets, whose names are unique across bundles, ignoring case.
enum class NameKind { Sprite, Atlas, Picture, Layout, Effect, Clip, Sound, Font, Data, Animation, TextKey };

/// The kind as messages and declarations spell it: "sprite", "text key".
std::string_view KindName(NameKind kind);

/// A name where a source defines or uses it.
struct Mention {
  NameKind kind = NameKind::Data;
  std::string name;
  Location where;
};

/// Everything that compiling one source gives. The bake keeps it until the source changes, and puts its assets into
/// the bundle that the source's folder names.
struct Output {
  struct Entry {
    std::string path;
    std::string bytes;
  };
  struct PackedAtlas {
    std::string name;
    std::vector<AtlasSprite> sprites;
    std::vector<std::string> pages;
  };
  /// A piece of a table that many sources add to, such as a text or an animation.
  struct Row {
    std::string table;
    std::string name;
    std::string data;
    Location where;
  };

  /// Adds an asset. Its extension follows from its kind (".wav" for a sound, ".template" for a layout or an effect),
  /// and its name may have folders: "Data/Servers".
  void AddAsset(NameKind kind, const std::string& name, std::string bytes, const Location& where);
  /// Adds an atlas with its pages (PNG files), and defines its sprites. `spriteLocations` runs parallel to `sprites`.
  /// An atlas whose name ends in "_low" is a variant of another and defines no sprites.
  void AddAtlas(PackedAtlas atlas, const Location& where, const std::vector<Location>& spriteLocations);
  /// Notes that the source names something. Once all sources are read, a name that none defines is an error at
  /// `where`, and one in another bundle makes this bundle depend on it. An empty name is no use of anything.
  void Use(NameKind kind, const std::string& name, const Location& where);

  std::vector<Entry> entries;
  std::vector<PackedAtlas> atlases;
  std::vector<Row> rows;
  std::vector<Mention> definitions;
  std::vector<Mention> uses;
};

}  // namespace lh::bake
