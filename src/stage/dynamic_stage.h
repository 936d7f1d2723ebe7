#pragma once

namespace lh {

/// Watches a new player's first levels, and gives a strong one fewer steps.
class DynamicStage {
 public:
  // TODO(stage): read the stored verdict on first use.
  static DynamicStage& Instance() {
    static DynamicStage instance;
    return instance;
  }

  /// The player has proved strong.
  bool isOpenUser = false;
};

}  // namespace lh
