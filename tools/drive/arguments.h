#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lh::drive {

/// A command that is malformed, or did not get what it asked for.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One line of a script, taken word by word. `what` names the argument in the error when it is missing or malformed.
class Arguments {
 public:
  explicit Arguments(std::string_view line);

  /// Up to the next space, or a JSON string in double quotes.
  std::string Word(std::string_view what);
  double Number(std::string_view what);
  /// A number that is not negative.
  double Seconds();

  /// All that is left, which may stand in double quotes.
  std::string RestAsText(std::string_view what);
  Json RestAsJson(std::string_view what);

  bool AtEnd() const { return m_rest.empty(); }
  void ExpectEnd() const;

 private:
  std::string_view Take(size_t length, std::string_view what);

  std::string_view m_rest;
};

}  // namespace lh::drive
