#pragma once

#include <cstdint>
#include <string>

namespace lh {

/// Makes random identifiers, apart from the shared generator so that it disturbs no game.
class Guid {
 public:
  /// 36 characters, as in "3f2b8c1e-9d4a-4e6f-8a57-0c1d2e3f4a5b".
  static std::string New();

  /// For runs that must repeat: identifiers then follow from the seed, and are no longer secret.
  static void SetSeed(uint64_t seed);
};

}  // namespace lh
