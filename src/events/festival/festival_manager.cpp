#include "events/festival/festival_manager.h"

#include "home/chapter_manager.h"

namespace lh {

bool FestivalManager::IsFestivalChapter(int chapterId) const {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  return chapter && chapter->type == ChapterType::Festival;
}

}  // namespace lh
