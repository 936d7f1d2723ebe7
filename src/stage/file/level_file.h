#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Where level files enter, for the game and the baker alike. This folder and stage/records/ link against `platform`
// alone: keep calls into the game out of them.

namespace lh {

class StageData;

/// A level that cannot be played. The message says what is wrong with it.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses a level file, upgrades it, pads its short lists and validates it. Throws `LevelError`.
std::shared_ptr<StageData> ReadLevelFile(std::string_view text);

/// The same without the validation, for a reader that reports the faults one by one. Throws `LevelError` for a text
/// that does not parse into a stage.
std::shared_ptr<StageData> ParseLevelFile(std::string_view text);

/// What would crash or hang the board, each as "Member: what is wrong"; nothing for a sound stage. It expects the
/// current format, with every list at its full length.
std::vector<std::string> ValidateStage(const StageData& stage);

}  // namespace lh
