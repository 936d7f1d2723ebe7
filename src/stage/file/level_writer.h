#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// How the level editor writes level files and prototypes (template stages). The game itself only reads them.

namespace lh {

class StageData;

/// The text of a level file: compact JSON of the record, its members in the file's order.
std::string WriteLevelText(const StageData& stage);

/// Writes the text as UTF-8 without a byte-order mark, in place of any file of that name; the folder is made if need
/// be. The file system's failures are thrown.
void WriteLevelFile(const std::filesystem::path& file, std::string_view text);

/// Where a stage of that variant goes, below the editor's project folder and within the edition's content folder.
std::filesystem::path StageFilePath(const std::filesystem::path& project, std::string_view contentFolder, int stage,
                                    int dimension);
/// Where the prototypes are, below the editor's project folder.
std::filesystem::path PrototypeFolder(const std::filesystem::path& project);
std::filesystem::path PrototypeFile(const std::filesystem::path& folder, int number);

/// The first number from `from` on that no prototype file of the folder has.
int FirstFreePrototype(const std::filesystem::path& folder, int from);

/// What stands between "Prototype" and ".txt" in the names of the folder's files, leaving out the editor's ".meta"
/// files; nothing if there is no such folder.
std::vector<std::string> PrototypeNumberTexts(const std::filesystem::path& folder);

}  // namespace lh
