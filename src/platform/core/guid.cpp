#include "platform/core/guid.h"

#include <fmt/format.h>
#include <sodium.h>

#include <optional>

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/core/text.h"

namespace lh {
namespace {

struct Seeded {
  uint64_t seed = 0;
  /// Empty: the count lives in this process only.
  std::filesystem::path drawn_file;
  /// Read from the file at the first draw, which comes once the data are open.
  std::optional<uint64_t> drawn;
};

std::optional<Seeded> g_seeded;

uint64_t StoredCount(const std::filesystem::path& file) {
  if (file.empty()) {
    return 0;
  }
  return TryParse<uint64_t>(ReadFile(file).value_or("")).value_or(0);
}

/// Counted before the identifier is handed out, so that a run killed after using it still never draws it again.
uint64_t TakeDrawNumber(Seeded& seeded) {
  if (!seeded.drawn) {
    seeded.drawn = StoredCount(seeded.drawn_file);
  }
  const uint64_t number = (*seeded.drawn)++;
  if (!seeded.drawn_file.empty()) {
    WriteFileAtomically(seeded.drawn_file, std::to_string(*seeded.drawn));
  }
  return number;
}

std::string NextDigits() {
  if (g_seeded) {
    return ContentHash(fmt::format("{}:{}", g_seeded->seed, TakeDrawNumber(*g_seeded)));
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

void Guid::SetSeed(uint64_t seed, std::filesystem::path drawn_file) {
  g_seeded = Seeded{.seed = seed, .drawn_file = std::move(drawn_file)};
}

}  // namespace lh
