#include "platform/core/encoding.h"

#define ZLIB_CONST
#include <fmt/format.h>
#include <sodium.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <new>

namespace lh {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

/// Runs all of `input` through `step`, which is deflate or inflate.
std::optional<std::string> Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, std::string_view input,
                                size_t max_size) {
  if (input.size() > UINT_MAX) {
    return std::nullopt;
  }
  stream.next_in = Bytes(input);
  stream.avail_in = static_cast<uInt>(input.size());
  std::string output;
  std::array<unsigned char, 16384> chunk;
  int status = Z_OK;
  while (status == Z_OK && output.size() <= max_size) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    status = step(&stream, flush);
    output.append(chunk.data(), stream.next_out);
  }
  return status == Z_STREAM_END && output.size() <= max_size ? std::optional(std::move(output)) : std::nullopt;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
  std::string text(sodium_base64_encoded_len(bytes.size(), kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), kBase64);
  text.pop_back();
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  size_t size = 0;
  if (!text.empty() && sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                         text.size(), " \t\r\n", &size, nullptr, kBase64) != 0) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

std::string Gzip(std::string_view bytes) {
  constexpr int kMemoryLevel = 8;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  std::optional<std::string> packed = Pump(stream, deflate, Z_FINISH, bytes, SIZE_MAX);
  deflateEnd(&stream);
  return std::move(packed).value();
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t max_size) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
    throw std::bad_alloc();
  }
  std::optional<std::string> unpacked = Pump(stream, inflate, Z_NO_FLUSH, bytes, max_size);
  inflateEnd(&stream);
  return unpacked;
}

std::string PercentEncode(std::string_view text) {
  constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string result;
  for (const char c : text) {
    result += kPlain.find(c) != kPlain.npos ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
  }
  return result;
}

}  // namespace lh
