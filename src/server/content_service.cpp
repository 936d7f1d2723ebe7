#include "server/content_service.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <span>

#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"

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
  const bool has_build_number = rest.size() > 1 && IsBuildNumber(rest[0]);
  const std::string name = fmt::to_string(fmt::join(rest.subspan(has_build_number ? 1 : 0), "/"));
  if (!IsSafeRelativeName(name)) {
    return std::nullopt;
  }

  std::optional<std::string> file;
  if (channel == "upgrade" || channel == "upgradetest") {
    file = ReadUpgrade(channel, name);
  } else if ((channel == "release" || channel == "test") && has_build_number) {
    file = Read(name);
  }
  if (!file) {
    return std::nullopt;
  }
  return name.ends_with(".json") ? JsonResponse(std::move(*file)) : BytesResponse(std::move(*file));
}

std::optional<std::string> ContentService::ReadUpgrade(const std::string& channel, const std::string& name) const {
  if (std::optional<std::string> published = Read(std::filesystem::path(channel) / name)) {
    return published;
  }
  if (name == kUpgradeConfigFile) {
    return kNothingToUpgrade;
  }
  return name == kCatalogueFile ? ReadShippedCatalogue() : Read(name);
}

std::optional<std::string> ContentService::ReadShippedCatalogue() const {
  const std::shared_ptr<Bundle> built_in = Bundle::FromBytes(Read(BuiltIn::kBundleName).value_or(""));
  const std::shared_ptr<TextAsset> catalogue = built_in ? built_in->Load<TextAsset>(kCatalogueResource) : nullptr;
  if (!catalogue) {
    return std::nullopt;
  }
  return catalogue->Text();
}

std::optional<std::string> ContentService::Read(const std::filesystem::path& relative_path) const {
  // Both come out empty when they do not exist.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::canonical(m_folder, ignored);
  const std::filesystem::path file = std::filesystem::canonical(m_folder / relative_path, ignored);
  if (folder.empty() || !IsInside(folder, file)) {
    return std::nullopt;
  }
  return ReadFile(file);
}

}  // namespace lh
