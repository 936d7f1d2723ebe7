/*
 * Turns a GET path into a channel and a file name, and answers from one folder. The upgrade
 * channels look in their own sub-folder first and then fall back to the shipped content, while the
 * others go straight to the shipped files. Each file lookup passes through `Find`, which resolves
 * links before it decides whether the file lies inside the folder.
 */
#include "server/content_service.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <span>

#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"
#include "server/file_pieces.h"

namespace lh {
namespace {

constexpr std::string_view kPlatformFolder = "android";
constexpr std::string_view kUpgradeConfigFile = "upgrade_config.json";
constexpr std::string_view kCatalogueFile = "BundleStructure.json";
constexpr std::string_view kCatalogueResource = "Data/BundleStructure";

/// The game wants its configuration on one line.
constexpr const char* kNothingToUpgrade =
    R"({"upgradeVersion":0,"minVersion":0,"maxVersion":2147483647,"upgradeBundles":[],"forceBundles":[],)"
    R"("upgradeBundleStructureVersion":0})";

bool IsBuildNumber(std::string_view segment) {
  return !segment.empty() && segment.find_first_not_of("0123456789") == std::string_view::npos;
}

// Compares whole path components, not characters: "/data/content2" is not inside "/data/content",
// though the text begins the same. The folder counts as inside itself.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  return std::ranges::mismatch(folder, file).in1 == folder.end();
}

}  // namespace

std::optional<HttpResponse> ContentService::Answer(const ServiceRequest& request) {
  const std::span<const std::string> path = request.path;
  if (request.http.method != HttpMethod::Get || path.size() <= 2 || path[1] != kPlatformFolder) {
    return std::nullopt;
  }
  const std::string& channel = path[0];
  const std::span<const std::string> rest = path.subspan(2);
  // A number counts as a build only when something follows it: "12/Android" gives the name
  // "Android", while "12" alone is itself the name.
  const bool has_build_number = rest.size() > 1 && IsBuildNumber(rest[0]);
  const std::string name = fmt::to_string(fmt::join(rest.subspan(has_build_number ? 1 : 0), "/"));
  if (!IsSafeRelativeName(name)) {
    return std::nullopt;
  }

  std::optional<HttpResponse> answer;
  if (channel == "upgrade" || channel == "upgradetest") {
    answer = Upgrade(channel, name);
  } else if ((channel == "release" || channel == "test") && has_build_number) {
    // The build number is required here but has no part in the lookup. Without one, these channels
    // give no answer.
    answer = FileAnswer(name);
  }
  if (answer && name.ends_with(".json")) {
    answer->headers.Set("Content-Type", "application/json");
  }
  return answer;
}

std::optional<HttpResponse> ContentService::FileAnswer(const std::filesystem::path& relative_path) const {
  const std::optional<std::filesystem::path> file = Find(relative_path);
  std::shared_ptr<const FilePieces> pieces = file ? FilePieces::Open(*file) : nullptr;
  if (!pieces) {
    return std::nullopt;
  }
  HttpResponse answer = BytesResponse("");
  answer.pieces = std::move(pieces);
  return answer;
}

std::optional<HttpResponse> ContentService::Upgrade(const std::string& channel, const std::string& name) const {
  // A published file wins over each fallback below, so this must come first: even the
  // configuration and the catalogue can be replaced.
  if (std::optional<HttpResponse> published = FileAnswer(std::filesystem::path(channel) / name)) {
    return published;
  }
  if (name == kUpgradeConfigFile) {
    return BytesResponse(kNothingToUpgrade);
  }
  // Other names fall back to the folder's top level. The catalogue cannot, as it is read out of
  // the built-in bundle.
  if (name != kCatalogueFile) {
    return FileAnswer(name);
  }
  std::optional<std::string> catalogue = ReadShippedCatalogue();
  return catalogue ? std::optional(BytesResponse(std::move(*catalogue))) : std::nullopt;
}

std::optional<std::string> ContentService::ReadShippedCatalogue() const {
  const std::optional<std::filesystem::path> file = Find(BuiltIn::kBundleName);
  const std::shared_ptr<Bundle> built_in = Bundle::FromBytes(file ? ReadFile(*file).value_or("") : "");
  const std::shared_ptr<TextAsset> catalogue = built_in ? built_in->Load<TextAsset>(kCatalogueResource) : nullptr;
  if (!catalogue) {
    return std::nullopt;
  }
  return catalogue->Text();
}

std::optional<std::filesystem::path> ContentService::Find(const std::filesystem::path& relative_path) const {
  // Both come out empty when they do not exist.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::canonical(m_folder, ignored);
  const std::filesystem::path file = std::filesystem::canonical(m_folder / relative_path, ignored);
  // An empty folder path would be a prefix of any file, so it is ruled out first. A missing file
  // comes out as an empty path, which fails the inside check.
  if (folder.empty() || !IsInside(folder, file)) {
    return std::nullopt;
  }
  return file;
}

}  // namespace lh
