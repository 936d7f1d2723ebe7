/*
 * Chains gzip and base64 in both directions, and turns a decoder's empty result into an exception.
 */
#include "framework/util/zip_helper.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/encoding.h"

namespace lh {
namespace {

// Moves the text out of the optional. The complaint tells the caller which of the two stages
// refused the input, as both throw the same type.
std::string Require(std::optional<std::string> decoded, const char* complaint) {
  if (!decoded) {
    throw std::invalid_argument(complaint);
  }
  return std::move(*decoded);
}

}  // namespace

std::string ZipHelper::GZipCompressString(std::string_view rawString) {
  return rawString.empty() ? "" : ToBase64(Compress(rawString));
}

std::string ZipHelper::GZipDecompressString(std::string_view zippedString) {
  return zippedString.empty() ? "" : Decompress(Require(FromBase64(zippedString), "The text is not base64"));
}

std::string ZipHelper::Compress(std::string_view rawData) {
  return Gzip(rawData);
}

std::string ZipHelper::Decompress(std::string_view zippedData) {
  return Require(Gunzip(zippedData), "The data is not a whole gzip stream, or is too large");
}

}  // namespace lh
