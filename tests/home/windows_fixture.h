/*
 * Sets up a small catalogue of chapters and rooms for the tests of the home's windows, with
 * helpers that place the player in it and read the windows back. Progress travels through DB:
 * Finish stores a room as fully built, Reach does so for the rooms before the given one and then
 * reloads the manager. A test calls Reach before it opens a window. A test with its own catalogue
 * fills the two settings through AddChapter, and they take effect with LoadRoomSettingData.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/build_progress/build_progress_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/build_state_manager.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/window_test.h"

namespace lh {

/// The home's catalogue as it ships: chapters 1 to 3 with rooms 1-3, 4-5 and 6 (only its first released), and the
/// festival chapter 4 with room 7. Each room has two pieces. The player has built nothing yet.
class HomeFixture : public ShellWindowTest {
 protected:
  // Shared by AddChapter and Finish, so that a finished room has exactly the pieces its catalogue
  // entry lists.
  static constexpr int kPieces = 2;

  HomeFixture() {
    Boot();
    LoadBundle("ui/ui_myhome");
    LoadBundle("ui/ui_chapter");
    LoadBundle("ui/ui_hud");
    LoadBundle("effect/effects");
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    ChapterSetting chapters;
    RoomSetting rooms;
    AddChapter(chapters, rooms, 1, {1, 2, 3});
    AddChapter(chapters, rooms, 2, {4, 5});
    AddChapter(chapters, rooms, 3, {6});
    AddChapter(chapters, rooms, 4, {7}, ChapterType::Festival);
    ChapterManager::LoadRoomSettingData(chapters, rooms);
    // Released up to the first room of chapter 3. The festival chapter 4 lies beyond this limit.
    GlobalVars::CurrentStageToRoomConfig.MaxChapterID = 3;
    GlobalVars::CurrentStageToRoomConfig.MaxRoomOrder = 1;
    m_progress.LoadUserRoomsData();
  }

  static void AddChapter(ChapterSetting& chapters, RoomSetting& rooms, int id, std::vector<int> roomIds,
                         ChapterType type = ChapterType::Career) {
    auto chapter = std::make_shared<ChapterData>();
    chapter->id = id;
    chapter->type = type;
    chapter->nickName = "Chapter" + std::to_string(id) + "_Name";
    chapter->cityName = "Chapter" + std::to_string(id) + "_City";
    chapter->describe = "Chapter" + std::to_string(id) + "_Describe";
    for (const int roomId : roomIds) {
      // The place in this list gives the room's order in its chapter, counted from 1: room 5 is
      // the second of chapter 2.
      chapter->roomsId.list.push_back({roomId});
      auto room = std::make_shared<RoomData>();
      room->id = roomId;
      room->roomName = "RoomName_" + std::to_string(roomId);
      for (int piece = 1; piece <= kPieces; ++piece) {
        auto furniture = std::make_shared<FurnitureData>();
        furniture->id = piece;
        room->furnitures.push_back(furniture);
      }
      rooms.rooms.push_back(room);
    }
    chapters.chapters.push_back(chapter);
  }

  /// The player decorates that room and stands in it; the rooms before it are finished.
  void Reach(int chapterId, int roomOrder) {
    LocalUser& user = LocalUser::Current();
    user.SetAvailableChapterRoomOrder(chapterId, roomOrder);
    user.SetCurrentChapterRoomOrder(chapterId, roomOrder);
    for (const int roomId : ChapterManager::RoomIds()) {
      const int chapter = ChapterManager::GetChapterId(roomId);
      const int order = ChapterManager::GetRoomOrder(roomId);
      if (chapter < chapterId || (chapter == chapterId && order < roomOrder)) {
        Finish(roomId);
      }
    }
    // Finish writes to DB alone, so the manager has to read the rooms again.
    m_progress.LoadUserRoomsData();
  }

  static void Finish(int roomId) {
    UserRoom room{.roomId = roomId, .furnitures = {}};
    for (int piece = 1; piece <= kPieces; ++piece) {
      room.furnitures.push_back(std::make_shared<FurnitureInfo>(FurnitureInfo{.furnitureId = piece}));
    }
    DB::SetString(UserChapterManager::RoomKey(roomId), ToJsonText(room));
  }

  template <class T>
  static Ref<Node> Part(const Ref<T>& window, std::string_view name) {
    return window->transform->Find(name);
  }

  // The node must have an image with a sprite set; neither is checked here.
  static std::string SpriteOf(const Ref<Node>& node) { return node->Get<Image>()->GetSprite()->Name(); }

  // An empty string means that no window is up, which is how the tests see that everything was
  // closed.
  static std::string CurrentPop() {
    const Ref<UIWindow> pop = CurrentState().UI.CurrentPop();
    return pop ? pop->Name : "";
  }

  // Members are constructed in this order and destroyed in reverse, so m_progress outlives the
  // three managers below it.
  UserChapterManager m_progress;
  FestivalManager m_festival;
  BuildProgressManager m_buildProgress;
  BuildStateManager m_build;
};

}  // namespace lh
