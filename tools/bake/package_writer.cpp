/*
 * Turns the compiled units into the files of the output folder, writing only those whose bytes
 * change. WritePackage gathers the units of each bundle, updates the bundles in parallel, and then
 * builds the manifest and the catalogue from the resulting hashes and sizes. The built-in bundle
 * comes last because it contains that catalogue. A bundle is packed again only if its units'
 * digests or the file on disk differ from what the cache recorded.
 */
#include "bake/package_writer.h"

#include <boost/json.hpp>

#include "bake/parallel.h"
#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_writer.h"
#include "platform/assets/manifest.h"
#include "platform/core/files.h"

namespace lh::bake {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr int kCatalogueVersion = 1;

// Holds pointers to units, which must outlive it. The hash and the size are valid only after
// Update.
struct BundleFile {
  std::string name;
  std::vector<const Unit*> units;
  std::string hash = {};
  size_t size = 0;
  bool wasWritten = false;
};

BundleFile Gather(std::string_view name, const std::vector<Unit>& units) {
  BundleFile file{std::string(name), {}};
  for (const Unit& unit : units) {
    // Units that give only rows, definitions or uses have nothing to pack here.
    if (unit.IsIn(name) && !(unit.output.entries.empty() && unit.output.atlases.empty())) {
      file.units.push_back(&unit);
    }
  }
  return file;
}

std::string Pack(const BundleFile& file) {
  BundleWriter writer(file.name);
  for (const Unit* unit : file.units) {
    for (const Output::Entry& entry : unit->output.entries) {
      writer.Add(entry.path, entry.bytes);
    }
    for (const Output::PackedAtlas& atlas : unit->output.atlases) {
      writer.AddAtlas(atlas.name, atlas.sprites, atlas.pages);
    }
  }
  return writer.Finish();
}

/// Packs the bundle unless the file on disk is the one that these same units gave last time.
void Update(BundleFile& file, const fs::path& folder, Cache& cache) {
  std::string recipe;
  for (const Unit* unit : file.units) {
    // Digests are joined in the order of the units, so a changed order also leads to a new
    // packing.
    recipe += unit->digest;
  }
  const std::string record = "bundle " + file.name;
  // A missing file counts as empty.
  std::string bytes = ReadFile(folder / file.name).value_or("");
  file.hash = Bundle::HashOf(bytes);
  if (cache.Load(record) != recipe + file.hash) {
    std::string packed = Pack(file);
    // Packing may give the same bytes as before, for instance when the cache has no record. The
    // file is then left alone and only the record is renewed.
    file.wasWritten = packed != bytes;
    bytes = std::move(packed);
    file.hash = Bundle::HashOf(bytes);
    if (file.wasWritten) {
      WriteFileAtomically(folder / file.name, bytes);
    }
    // Stored after the write, so a write that throws leaves no record of a file that is not there.
    cache.Store(record, recipe + file.hash);
  }
  file.size = bytes.size();
}

json::object CatalogueEntry(const BundleFile& file) {
  json::array atlases;
  for (const Unit* unit : file.units) {
    for (const Output::PackedAtlas& atlas : unit->output.atlases) {
      atlases.push_back(json::object{{"name", atlas.name}});
    }
  }
  return {{"name", file.name}, {"fileSize", file.size}, {"atlas", atlases}, {"local", true}};
}

Unit MakeCatalogue(const std::vector<BundleFile>& files) {
  json::array entries;
  for (const BundleFile& file : files) {
    entries.push_back(CatalogueEntry(file));
  }
  // The game reads the key in this spelling.
  const std::string text = json::serialize(json::object{{"Bunldes", entries}, {"Version", kCatalogueVersion}});
  // The hash of the text serves as the digest, so a changed catalogue makes Update pack the
  // built-in bundle again.
  Unit unit{{}, {}, Bundle::HashOf(text)};
  unit.output.AddAsset(NameKind::Data, "Data/BundleStructure", text, {});
  return unit;
}

Manifest MakeManifest(const std::vector<BundleFile>& files, Dependencies& dependencies) {
  std::vector<Manifest::Entry> entries;
  for (const BundleFile& file : files) {
    // The lookup adds an empty set for a bundle without dependencies, which is why the map is not
    // const.
    const std::set<std::string>& needed = dependencies[file.name];
    entries.push_back({file.name, file.hash, {needed.begin(), needed.end()}});
  }
  return Manifest(std::move(entries));
}

/// Goes by the old manifest, so that nothing is deleted that a bake did not write.
void RemoveStaleBundles(const fs::path& folder, const std::string& oldManifestFile, const std::set<std::string>& kept) {
  const std::shared_ptr<Bundle> bundle = oldManifestFile.empty() ? nullptr : Bundle::FromBytes(oldManifestFile);
  const std::shared_ptr<Manifest> manifest = bundle ? Manifest::From(*bundle) : nullptr;
  if (!manifest) {
    return;
  }
  for (const Manifest::Entry& entry : manifest->Entries()) {
    if (!kept.contains(entry.name)) {
      // A file that is already gone is no error for fs::remove.
      fs::remove(folder / entry.name);
    }
  }
}

}  // namespace

std::vector<std::string> WritePackage(PackagePlan plan, const fs::path& folder, Cache& cache) {
  for (const Unit& unit : plan.units) {
    plan.bundles.insert(unit.bundles.begin(), unit.bundles.end());
  }
  // Taken out here and handled at the end, which also keeps it out of the manifest and the
  // catalogue.
  plan.bundles.erase(std::string(BuiltIn::kBundleName));
  // Read before anything is written: it tells what the last bake left, and later whether the
  // manifest has changed.
  const std::string oldManifestFile = ReadFile(folder / Manifest::kBundleName).value_or("");
  RemoveStaleBundles(folder, oldManifestFile, plan.bundles);

  std::vector<BundleFile> files;
  for (const std::string& name : plan.bundles) {
    files.push_back(Gather(name, plan.units));
  }
  // Each call changes only its own element and its own cache record, but all of them share
  // `cache`.
  InParallel(files.size(), [&](size_t index) { Update(files[index], folder, cache); });
  const std::string manifestFile = MakeManifest(files, plan.dependencies).ToBundleFile();

  const Unit catalogue = MakeCatalogue(files);
  // Appended only once the manifest and the catalogue are made from the other files. The reference
  // stays valid because nothing is added to `files` afterwards.
  BundleFile& builtIn = files.emplace_back(Gather(BuiltIn::kBundleName, plan.units));
  // The catalogue belongs to no bundle, so Gather cannot find it.
  builtIn.units.push_back(&catalogue);
  Update(builtIn, folder, cache);

  std::vector<std::string> written;
  // Comes after all bundles, so if one of them fails, the old manifest stays in place.
  if (manifestFile != oldManifestFile) {
    WriteFileAtomically(folder / Manifest::kBundleName, manifestFile);
    written.emplace_back(Manifest::kBundleName);
  }
  for (const BundleFile& file : files) {
    if (file.wasWritten) {
      written.push_back(file.name);
    }
  }
  std::ranges::sort(written);
  return written;
}

}  // namespace lh::bake
