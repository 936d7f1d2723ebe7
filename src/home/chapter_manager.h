#pragma once

#include <memory>

namespace lh {

struct ChapterData;
struct RoomData;

/// The home's catalogue: its chapters, and the rooms of each in their order.
class ChapterManager {
 public:
  /// The last chapter that is released, and the last released room in it.
  static int MaxChapterID();
  static int MaxRoomOrder();

  // TODO(home): load the catalogue and look these up; null for what it lacks.
  static std::shared_ptr<ChapterData> GetChapter(int /*chapterId*/) { return nullptr; }
  static std::shared_ptr<RoomData> GetRoom(int /*chapterId*/, int /*roomOrder*/) { return nullptr; }
  /// 0 for a room that the catalogue lacks.
  static int GetRoomId(int /*chapterId*/, int /*roomOrder*/) { return 0; }
  // TODO(home): the price level that the settings give the room.
  static int GetRoomLevel(int /*chapterId*/, int /*roomOrder*/) { return 1; }

  // TODO(home): read the catalogue.
  static void LoadRoomSettingData() {}
};

}  // namespace lh
