/*
 * Turns a folder of sources into a package, redoing as little as it can. A run ends at once when a
 * fingerprint of sources and output equals the stored one; otherwise the sources are compiled or
 * taken from the cache, tables are gathered from the results, the checks run, and the package is
 * written. Source errors are collected in the report, and when compiling or checking finds some,
 * neither the package nor a new fingerprint is written, so the next run tries again.
 */
#include "bake/bake.h"

#include <fmt/format.h>

#include <tuple>

#include "bake/animations/animation_tables.h"
#include "bake/bundle_map.h"
#include "bake/cache.h"
#include "bake/compilers.h"
#include "bake/content_cap.h"
#include "bake/events/event_settings.h"
#include "bake/ftue/ftue_compiler.h"
#include "bake/package_writer.h"
#include "bake/parallel.h"
#include "bake/room_views.h"
#include "bake/texts/language_files.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"

namespace lh::bake {
namespace {

namespace fs = std::filesystem;

// Cannot collide with the records of single sources, whose names begin with "source ".
constexpr std::string_view kLastBakeRecord = "last bake";

bool IsEditorLitter(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with('.') || name.starts_with('#') || name.ends_with('~');
}

SourceFiles ReadSources(const fs::path& folder) {
  SourceFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !IsEditorLitter(entry.path())) {
      std::optional<std::string> text = ReadFile(entry.path());
      if (!text) {
        throw std::runtime_error("cannot read " + entry.path().string());
      }
      files.emplace(entry.path().lexically_relative(folder).generic_string(), std::move(*text));
    }
  }
  return files;
}

fs::path Beside(const fs::path& folder, std::string_view suffix) {
  // Both "out" and "out/" must give the same path: the empty part adds a closing separator where
  // none stands, and parent_path takes it off again, so either ends in "out.cache". Appending
  // straight to "out/" would name something inside the folder.
  return (fs::absolute(folder) / "").lexically_normal().parent_path().concat(suffix);
}

/// The name, size and time of every file in the folder.
std::set<std::string> Inventory(const fs::path& folder) {
  std::set<std::string> lines;
  std::error_code absent;
  // With an error code, a folder that does not exist yet gives an empty list instead of an
  // exception. The set brings the lines into a fixed order, which the iterator does not promise.
  for (const auto& entry : fs::recursive_directory_iterator(folder, absent)) {
    if (entry.is_regular_file()) {
      lines.insert(fmt::format("{} {} {}\n", entry.path().string(), entry.file_size(),
                               entry.last_write_time().time_since_epoch().count()));
    }
  }
  return lines;
}

/// A piece that many layouts use repeats its faults, so equal ones are dropped.
void SortErrors(Errors& errors) {
  const auto key = [](const SourceError& error) {
    return std::tie(error.Where().file, error.Where().line, error.Reason());
  };
  std::ranges::sort(errors, {}, key);
  // Drops equal neighbours only, so it must use the key that the errors were just sorted by.
  errors.erase(std::ranges::unique(errors, {}, key).begin(), errors.end());
}

/// One run of the baker: compile each source, gather the tables, check the names, write the package.
class Baking {
 public:
  explicit Baking(const BakeOptions& options)
      : m_output(options.output),
        m_files(ReadSources(options.sources)),
        m_cache(Beside(options.output, ".cache"), options.bakerVersion) {
    for (const auto& [path, text] : m_files) {
      m_hashes.emplace(path, Bundle::HashOf(text));
    }
  }

  BakeReport Run() {
    // Without a record this is an empty optional, which equals no fingerprint.
    if (m_cache.Load(kLastBakeRecord) == Fingerprint()) {
      return {};
    }
    try {
      BakeChanges();
    } catch (const SourceError& error) {
      m_report.errors.push_back(error);
    }
    SortErrors(m_report.errors);
    // The report is moved out, so a Baking serves one run.
    return std::move(m_report);
  }

 private:
  struct Job {
    std::string path;
    Unit unit = {};
    bool wasCompiled = false;
    std::optional<SourceError> error = {};
  };

  void BakeChanges() {
    const BundleMap map(m_files);
    std::vector<Unit> units = CompileAll(map);
    // The names of a source that failed would be missed everywhere, and bury its own error.
    if (!m_report.errors.empty()) {
      return;
    }
    const LanguageFiles languages = GatherLanguageFiles(units, m_report.errors);
    std::vector<Unit> tables = languages.units;
    tables.push_back(GatherAnimationTables(units, m_report.errors));
    for (Unit& table : tables) {
      // A table has no source of its own whose inputs could be hashed, so its digest comes from
      // its contents.
      table.digest = Bundle::HashOf(CompiledSource{{}, {}, table.output}.Encode());
    }
    // The tables come first, so that a source that takes one of their names gets the blame.
    units.insert(units.begin(), tables.begin(), tables.end());
    Dependencies dependencies = CheckNames(units, m_report.errors);
    CheckContentCaps(units, m_report.errors);
    CheckEventSettings(units, m_report.errors);
    CheckRoomViews(units, m_report.errors);
    if (!m_report.errors.empty()) {
      return;
    }
    m_report.written = WritePackage({std::move(units), map.Bundles(), std::move(dependencies)}, m_output, m_cache);
    // Computed anew, since writing the package may have changed the output folder that the
    // fingerprint covers.
    m_cache.Store(kLastBakeRecord, Fingerprint());
    m_cache.DropUnused();
  }

  std::vector<Unit> CompileAll(const BundleMap& map) {
    std::vector<Job> jobs;
    for (const auto& [path, text] : m_files) {
      if (!BundleMap::IsMapFile(path)) {
        jobs.push_back({path});
      }
    }
    // A job writes to its own slot and leaves `m_report` alone, so the jobs need no lock for their
    // results. The report is filled afterwards, in the order of the sources.
    InParallel(jobs.size(), [&](size_t index) { RunJob(jobs[index], map); });

    std::vector<Unit> units;
    for (Job& job : jobs) {
      if (job.error) {
        m_report.errors.push_back(*job.error);
      }
      // Does not exclude an error: a source can compile and then turn out to have no bundle.
      if (job.wasCompiled) {
        m_report.compiled.push_back(job.path);
      }
      units.push_back(std::move(job.unit));
    }
    return units;
  }

  void RunJob(Job& job, const BundleMap& map) {
    try {
      Compile(job);
      job.unit.bundles = map.BundlesOf(job.path);
      if (job.unit.bundles.empty() && !(job.unit.output.entries.empty() && job.unit.output.atlases.empty())) {
        throw SourceError({job.path}, "no bundles.txt names a bundle for this file");
      }
    } catch (const SourceError& error) {
      job.error = error;
    } catch (const std::exception& error) {
      job.error = SourceError({job.path}, error.what());
    }
  }

  void Compile(Job& job) {
    const Compiler* compiler = FindCompiler(job.path);
    if (!compiler) {
      throw SourceError({job.path}, "the baker knows no source with this extension");
    }
    // A source of this kind is known but yields nothing by itself; its unit stays empty and so
    // needs no bundle.
    if (!compiler->compile) {
      return;
    }
    const std::string record = "source " + job.path;
    std::optional<std::string> bytes = m_cache.Load(record);
    CompiledSource compiled = bytes ? CompiledSource::Decode(*bytes) : CompiledSource();
    // The record tells which imports the source had last time, and hashing their present contents
    // shows whether the output still holds. Without a record the stored hash is empty, so the
    // source is compiled.
    if (compiled.inputHash != InputHash(job.path, compiled.imports)) {
      compiled = {};
      compiler->compile(Source(m_files, job.path, &compiled.imports), compiled.output);
      // Has to follow the compiling, which gathers the imports through the pointer given to
      // Source. A compiler that throws leaves no new record.
      compiled.inputHash = InputHash(job.path, compiled.imports);
      m_cache.Store(record, compiled.Encode());
      job.wasCompiled = true;
    }
    job.unit.output = std::move(compiled.output);
    job.unit.digest = compiled.inputHash;
  }

  std::string InputHash(const std::string& source, const std::vector<std::string>& imports) const {
    std::set<std::string> inputs(imports.begin(), imports.end());
    inputs.insert(source);
    std::string text = source;
    for (const std::string& input : inputs) {
      // "*.svg" stands for the sources whose path ends in ".svg", so adding or removing one
      // changes the hash as well, and "*" alone stands for all of them. An input that matches no
      // file adds nothing.
      const bool isPattern = input.starts_with('*');
      for (const auto& [path, hash] : m_hashes) {
        if (isPattern ? path.ends_with(std::string_view(input).substr(1)) : path == input) {
          text += path + hash;
        }
      }
    }
    return Bundle::HashOf(text);
  }

  /// Stays the same as long as neither the sources nor the output folder change.
  std::string Fingerprint() const {
    std::string text = InputHash("*", {});
    for (const std::string& line : Inventory(m_output)) {
      text += line;
    }
    return text;
  }

  fs::path m_output;
  SourceFiles m_files;
  std::map<std::string, std::string> m_hashes;
  Cache m_cache;
  BakeReport m_report;
};

}  // namespace

BakeReport Bake(const BakeOptions& options) {
  return Baking(options).Run();
}

}  // namespace lh::bake
