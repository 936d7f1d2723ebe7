#include "platform/core/hash.h"

#include <sodium.h>

#include "platform/core/encoding.h"

namespace lh {
namespace {
constexpr size_t kHashBytes = 16;
}

std::string ContentHash(std::string_view bytes) {
  // Lets the library pick the fastest code for this processor; the hash is the same without.
  [[maybe_unused]] static const int started = sodium_init();
  std::string hash(kHashBytes, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  return ToHex(hash);
}

bool IsContentHash(std::string_view text) {
  return text.size() == 2 * kHashBytes && text.find_first_not_of("0123456789abcdef") == text.npos;
}

}  // namespace lh
