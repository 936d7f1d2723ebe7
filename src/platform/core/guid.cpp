#include "platform/core/guid.h"

#include <fmt/format.h>
#include <sodium.h>

#include <optional>

#include "platform/core/encoding.h"
#include "platform/core/hash.h"

namespace lh {
namespace {

std::optional<uint64_t> g_seed;
uint64_t g_drawn = 0;

std::string NextDigits() {
  if (g_seed) {
    return ContentHash(fmt::format("{}:{}", *g_seed, g_drawn++));
  }
  std::string bytes(16, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return ToHex(bytes);
}

}  // namespace

std::string Guid::New() {
  const std::string digits = NextDigits();
  const char variant = "89ab"[digits[16] % 4];
  return fmt::format("{}-{}-4{}-{}{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(13, 3), variant,
                     digits.substr(17, 3), digits.substr(20));
}

void Guid::SetSeed(uint64_t seed) {
  g_seed = seed;
  g_drawn = 0;
}

}  // namespace lh
