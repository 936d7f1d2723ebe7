#pragma once

#include <memory>
#include <string>

#include "home_ui/ftue/ftue_manager.h"

namespace lh {

/// What a situation reported, and the step that it chose. Shared by the copies of one `FtuePrepare`, and kept by the
/// engine while its step is pending or running.
struct FtueManager::FtuePrepare::Criteria {
  int stage = 0;
  int dimension = 0;
  int chapterId = 0;
  int roomId = 0;
  std::string showUI;
  std::string hideUI;
  int furniture = 0;
  std::shared_ptr<const FtueData::FTUE> ftue;
};

}  // namespace lh
