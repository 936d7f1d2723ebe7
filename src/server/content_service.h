#pragma once

#include <filesystem>

#include "server/service.h"

namespace lh {

/// The content server, over a folder of baked content:
///
///     /release/android/<build>/<bundle>        the folder's bundles, whatever the build number
///     /upgrade/android/upgrade_config.json     which bundles to replace; by default none
///     /upgrade/android/BundleStructure.json    the catalogue
///     /upgrade/android/Android                 the manifest
///     /upgrade/android/[<build>/]<bundle>      a replacement; backup servers are asked with the build number
///
/// "/test/" and "/upgradetest/" are laid out the same way. To publish an upgrade, put its files in the sub-folder
/// "upgrade" (or "upgradetest"); what is not there is answered from the content as it shipped. Nothing outside the
/// folder is ever read, even through a link.
class ContentService final : public Service {
 public:
  explicit ContentService(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  std::optional<HttpResponse> Answer(const ServiceRequest& request) override;

 private:
  std::optional<HttpResponse> Upgrade(const std::string& channel, const std::string& name) const;
  /// The file's bytes, read as they are sent.
  std::optional<HttpResponse> FileAnswer(const std::filesystem::path& relative_path) const;
  std::optional<std::string> ReadShippedCatalogue() const;
  /// The file of that name inside the folder, if there is one.
  std::optional<std::filesystem::path> Find(const std::filesystem::path& relative_path) const;

  std::filesystem::path m_folder;
};

}  // namespace lh
