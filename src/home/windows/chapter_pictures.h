#pragma once

#include <string>

namespace lh {

/// What the chapter and home windows show of a chapter, the same in both.
struct ChapterPictures {
  /// The chapter's card picture, and the picture behind its rooms. Players of the second room set see those of
  /// chapters 1 and 11 swapped.
  static std::string Picture(int chapterId);
  static std::string Background(int chapterId);
  /// The rooms of the chapter that are out: those released so far in the last released chapter.
  static int RoomCount(int chapterId);
};

}  // namespace lh
