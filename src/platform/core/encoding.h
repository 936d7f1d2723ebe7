#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes are carried in `std::string`. Decoders take outside input, and give nothing for what is malformed.

namespace lh {

std::string ToHex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);

/// White space is skipped.
std::optional<std::string> FromBase64(std::string_view text);

inline constexpr size_t kDefaultGunzipLimit = 16 << 20;

std::string Gzip(std::string_view bytes);

/// Also gives nothing when the result would be longer than `max_size`.
std::optional<std::string> Gunzip(std::string_view bytes, size_t max_size = kDefaultGunzipLimit);

/// Writes every byte but letters, digits and "-._~" as "%XX", for one part of a URL.
std::string PercentEncode(std::string_view text);

}  // namespace lh
