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

/// Appends a line, which ends in "\n", to an owner-only log of lines that keeps at most two files: first, when the line
/// would take `file` to `max_bytes`, `file` becomes `older`, replacing that. A line that a kill or a full disk cut
/// short earlier does not spoil this one. Never fails: a line that cannot be written, or is longer than that, is lost.
void AppendLogLine(const std::filesystem::path& file, const std::filesystem::path& older, std::string line,
                   size_t max_bytes);

/// Whether a name from outside, such as "ui/ui_login", stays below the folder that it is appended to. It must not be
/// empty or absolute, have an empty, "." or ".." segment, or hold a backslash, a colon or a control character.
bool IsSafeRelativeName(std::string_view name);

}  // namespace lh
