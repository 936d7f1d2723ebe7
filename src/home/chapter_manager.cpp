#include "home/chapter_manager.h"

#include "shell/data/global_vars.h"

namespace lh {

int ChapterManager::MaxChapterID() {
  return GlobalVars::CurrentStageToRoomConfig.MaxChapterID;
}

int ChapterManager::MaxRoomOrder() {
  return GlobalVars::CurrentStageToRoomConfig.MaxRoomOrder;
}

}  // namespace lh
