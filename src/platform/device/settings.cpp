/*
 * Looks a setting up in the environment first, then among the values that `Load` read from a JSON
 * file or `Set` put there, and last in the caller's fallback.
 */
#include "platform/device/settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/files.h"
#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"
#include "platform/core/text.h"
#include "platform/device/data_folder.h"

namespace lh {
namespace {

// A static inside a function is built at first use, so settings can be asked for while other
// globals are still being initialized.
OrderedMap<std::string, std::string>& FileValues() {
  static OrderedMap<std::string, std::string> values;
  return values;
}

const char* FromEnvironment(std::string_view key) {
  // The key "device.id" is looked up as LUMENHALL_DEVICE_ID.
  std::string name = "LUMENHALL_" + ToUpper(key);
  std::ranges::replace_if(
      name, [](unsigned char c) { return !std::isalnum(c); }, '_');
  return std::getenv(name.c_str());
}

}  // namespace

std::string Settings::Get(std::string_view key, std::string_view fallback) {
  const char* value = FromEnvironment(key);
  // A variable that is set but empty still wins over the file.
  return value ? value : FileValues().GetOr(key, std::string(fallback));
}

void Settings::Load(const std::filesystem::path& file) {
  // Clearing first also drops values from `Set`, and means that "config" below can come only from
  // the environment.
  FileValues().clear();
  const std::string path = file.empty() ? Get("config") : file.string();
  if (path.empty()) {
    return;
  }
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    throw StartupError(fmt::format("The settings file {} cannot be read", path));
  }
  try {
    ReadJsonText(*text, FileValues());
  } catch (const JsonError& error) {
    throw StartupError(fmt::format("The settings file {} is not valid: {}", path, error.what()));
  }
}

void Settings::Set(std::string_view key, std::string_view value) {
  FileValues()[std::string(key)] = value;
}

}  // namespace lh
