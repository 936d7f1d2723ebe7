/*
 * Turns a chapter id into its sprite names and room count; Picture and Background go through the
 * same id swap, so a card and its backdrop always match.
 */
#include "home/windows/chapter_pictures.h"

#include "home/chapter_manager.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr int kSwappedFirst = 1;
constexpr int kSwappedSecond = 11;

// For room B users 1 gives 11, 11 gives 1 and 5 stays 5, so Background(1) is "m_chapter11_bg"; for
// others it is "m_chapter1_bg".
int PictureChapter(int chapterId) {
  if (!GlobalVars::IsRoomBUser()) {
    return chapterId;
  }
  if (chapterId == kSwappedFirst) {
    return kSwappedSecond;
  }
  return chapterId == kSwappedSecond ? kSwappedFirst : chapterId;
}

}  // namespace

std::string ChapterPictures::Picture(int chapterId) {
  return "m_chapter" + std::to_string(PictureChapter(chapterId));
}

std::string ChapterPictures::Background(int chapterId) {
  return Picture(chapterId) + "_bg";
}

int ChapterPictures::RoomCount(int chapterId) {
  if (chapterId == ChapterManager::MaxChapterID()) {
    return ChapterManager::MaxRoomOrder();
  }
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  // A chapter that is not found counts as having no rooms.
  return chapter ? chapter->roomsId.Count() : 0;
}

}  // namespace lh
