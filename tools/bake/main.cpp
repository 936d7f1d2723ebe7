/*
 * Runs one bake from the command line: it reads the folders, bakes, prints the errors and a
 * summary, and can then draw the sprites of one finished bundle. The exit code tells a calling
 * script whether all went well. Faults in the sources come back in the report, while anything
 * thrown ends up in the handler in main.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "bake/art/contact_sheet.h"
#include "bake/bake.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"

namespace {

namespace fs = std::filesystem;
using namespace lh::bake;

/// A rebuilt baker may compile differently, so its file's size and time serve as its version.
std::string OwnVersion(const fs::path& calledAs) {
  const fs::path self = "/proc/self/exe";
  // Where /proc does not exist, the path that the program was called by has to lead to its file;
  // otherwise file_size throws.
  const fs::path program = fs::exists(self) ? self : calledAs;
  return fmt::format("{} {}", fs::file_size(program), fs::last_write_time(program).time_since_epoch().count());
}

void SaveContactSheet(const fs::path& bundleFile, const fs::path& picture) {
  const std::shared_ptr<lh::Bundle> bundle = lh::Bundle::FromFile(bundleFile);
  if (!bundle) {
    throw std::runtime_error("there is no bundle " + bundleFile.string());
  }
  lh::WriteFileAtomically(fs::absolute(picture), DrawContactSheet(*bundle));
}

bool BakeAndReport(const BakeOptions& options) {
  const BakeReport report = Bake(options);
  for (const SourceError& error : report.errors) {
    // With the folder in front, an editor can jump to the line.
    fmt::print(stderr, "{}: error: {}\n", (options.sources / error.Where().ToString()).string(), error.Reason());
  }
  // Errors do not suppress this summary, and a bake that wrote nothing prints none.
  if (!report.written.empty()) {
    fmt::print("Compiled {} sources and wrote {} files.\n", report.compiled.size(), report.written.size());
  }
  return report.errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
  BakeOptions options;
  CLI::App app("Bakes Lumenhall's content sources into the bundles that the game reads.");
  app.add_option("SOURCE_DIR", options.sources, "The content folder")->required()->check(CLI::ExistingDirectory);
  app.add_option("OUTPUT_DIR", options.output, "Where the bundles go")->required();
  std::pair<std::string, fs::path> sheet;
  app.add_option("--contact-sheet", sheet, "Afterwards, draw all sprites of a bundle")->type_name("BUNDLE FILE.png");
  CLI11_PARSE(app, argc, argv);

  try {
    // Has to be set before the bake, which gets it with the options.
    options.bakerVersion = OwnVersion(argv[0]);
    if (!BakeAndReport(options)) {
      return EXIT_FAILURE;
    }
    // Stays empty unless --contact-sheet is given. The bundle is looked up in the output folder,
    // the picture's path is taken as given.
    if (!sheet.first.empty()) {
      SaveContactSheet(options.output / sheet.first, sheet.second);
    }
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "lumenhall-bake: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
