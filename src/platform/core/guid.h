#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lh {

/// Makes random identifiers, apart from the shared generator so that it disturbs no game.
class Guid {
 public:
  /// 36 characters, as in "3f2b8c1e-9d4a-4e6f-8a57-0c1d2e3f4a5b".
  static std::string New();

  /// For runs that must repeat: identifiers then follow from the seed and from how many have been drawn before, and are
  /// no longer secret. With `drawn_file` that count belongs to the data that the file lies beside and is kept there, so
  /// that a later run on the same data never draws an identifier that it drew before, whatever seed it is given, as a
  /// real device never does. Without it the count starts at 0.
  static void SetSeed(uint64_t seed, std::filesystem::path drawn_file = {});
};

}  // namespace lh
