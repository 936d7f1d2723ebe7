#pragma once

#include <optional>
#include <string>

namespace lh {

/// The parts of an http or https address that decide where a request goes.
struct Url {
  /// None for a malformed address, or one of any other scheme.
  static std::optional<Url> Parse(const std::string& text);

  /// In lower case, without the port.
  std::string host;
  /// The path and query, as they would be sent.
  std::string target;
};

}  // namespace lh
