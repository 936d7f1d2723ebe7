#pragma once

#include <string>
#include <string_view>

namespace lh {

/// Packs texts small for the cloud: gzip, carried as base64. Unpacking throws `std::invalid_argument` for anything that
/// is not such data, or that would grow beyond `kDefaultGunzipLimit`.
class ZipHelper {
 public:
  /// The empty text stays empty, both ways.
  static std::string GZipCompressString(std::string_view rawString);
  static std::string GZipDecompressString(std::string_view zippedString);

  /// The same on bytes, without the base64.
  static std::string Compress(std::string_view rawData);
  static std::string Decompress(std::string_view zippedData);
};

}  // namespace lh
