#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lh::drive {

/// Where the `lumenhall-server` that listens at that address on this machine keeps its journal, which it may not have
/// begun yet: beside the database that the process holding the port has open. None when no process of this user
/// listens there with a database open.
std::optional<std::filesystem::path> FindServerJournal(const std::string& url);

}  // namespace lh::drive
