#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

/// The bytes of a regular file; nothing when there is none or it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess { Usual, OwnerOnly };

/// Replaces a file, making its folders if need be. A reader, or a run after a kill, sees the old bytes or the new and
/// never a mixture. Throws `std::system_error`, whose text names the path.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileAccess access = FileAccess::Usual);

/// Whether a name from outside, such as "ui/ui_login", stays below the folder that it is appended to. It must not be
/// empty or absolute, have an empty, "." or ".." segment, or hold a backslash, a colon or a control character.
bool IsSafeRelativeName(std::string_view name);

}  // namespace lh
