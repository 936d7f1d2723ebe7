/*
 * Collects what compiling a source yields: the files to pack, the names it defines and the names
 * it uses. One table gives each kind its spelling and file extension, so an asset's path and its
 * definition both follow from the kind.
 */
#include "bake/output.h"

#include <array>

namespace lh::bake {
namespace {

struct KindFacts {
  std::string_view name;
  std::string_view extension;
};

// In the order of NameKind.
constexpr std::array<KindFacts, 11> kKinds = {{
    {"sprite", ""},
    {"atlas", ""},
    {"picture", ".png"},
    {"layout", ".template"},
    {"effect", ".template"},
    {"clip", ".clip"},
    {"sound", ".wav"},
    {"font", ".font"},
    {"data", ".json"},
    {"animation", ""},
    {"text key", ""},
}};

const KindFacts& FactsOf(NameKind kind) {
  // The kind is the index, so a new NameKind needs its row at the same place; at() throws for a
  // kind past the end.
  return kKinds.at(static_cast<size_t>(kind));
}

}  // namespace

std::string_view KindName(NameKind kind) {
  return FactsOf(kind).name;
}

void Output::AddAsset(NameKind kind, const std::string& name, std::string bytes, const Location& where) {
  entries.push_back({name + std::string(FactsOf(kind).extension), std::move(bytes)});
  // "Data/Servers" is stored with its folder but defined as "Servers". Without a slash, npos + 1
  // is 0 and the whole name stays.
  definitions.push_back({kind, name.substr(name.rfind('/') + 1), where});
}

void Output::AddAtlas(PackedAtlas atlas, const Location& where, const std::vector<Location>& spriteLocations) {
  definitions.push_back({NameKind::Atlas, atlas.name, where});
  if (!atlas.name.ends_with("_low")) {
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
      definitions.push_back({NameKind::Sprite, atlas.sprites[i].name, spriteLocations.at(i)});
    }
  }
  // Moved last, since the definitions above copy names out of it.
  atlases.push_back(std::move(atlas));
}

void Output::Use(NameKind kind, const std::string& name, const Location& where) {
  if (!name.empty()) {
    uses.push_back({kind, name, where});
  }
}

}  // namespace lh::bake
