#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace lh {

/// The keys of the English tables (`.text`) under a content folder; the baker makes sure that every other language
/// has them too.
std::set<std::string> EnglishKeys(const std::filesystem::path& content);

}  // namespace lh
