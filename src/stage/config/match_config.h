#pragma once

#include <memory>

namespace lh {

/// The timings of the board.
struct MatchConfig {
  // TODO(stage): the timings, and reading them from the asset "MatchConfig" of "datas/gamedatas".
  static std::shared_ptr<MatchConfig> Load() { return std::make_shared<MatchConfig>(); }
};

}  // namespace lh
