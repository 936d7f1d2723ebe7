/*
 * Plays the completion celebration of the shipped rooms, once for a weak and once for a strong
 * device, and checks the room it leaves behind. EnterFinished writes a complete record for the
 * room to the store and enters it, after which the test sets the device class and waits for the
 * callback.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/app/app.h"
#include "home/chapter_manager.h"
#include "home/room/room_scene.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json_record.h"
#include "platform/scene/node.h"
#include "room_fixture.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

// Seconds to wait for the callback before the test fails.
constexpr float kLongestCelebration = 30;

// Piece ids start at 1 and the object list at 0, so at() throws on an id outside the room. A
// missing or inactive object gives an empty name.
std::string Shown(int furnitureId) {
  const Ref<Node>& object = ChapterManager::furnitureObjs.at(static_cast<size_t>(furnitureId - 1));
  return object && object->IsActive() ? object->Name() : "";
}

/// A shipped room with every piece built in its first style, celebrated on a weak device (built again piece by piece)
/// or on a strong one (drawn on paper, the page turned).
class ShippedRoomTest : public ShellWindowTest, public testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  ShippedRoomTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    LoadBundle("effect/effects");
    ChapterManager::LoadRoomSettingData();
  }

  void EnterFinished(int roomId) {
    LoadBundle(ChapterManager::RoomBundle(roomId));
    const int chapterId = ChapterManager::GetChapterId(roomId);
    const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
    int roomOrder = 1;
    // Turns a room id into its order within the chapter: room 5, second in chapter 2, gives 2. The
    // loop ends only if GetChapterId names a chapter that lists the room.
    while (ChapterManager::GetRoomId(chapterId, roomOrder) != roomId) {
      ++roomOrder;
    }
    LocalUser::Current().SetCurrentChapterRoomOrder(chapterId, roomOrder);
    UserRoom progress{.roomId = roomId, .furnitures = {}};
    for (const std::shared_ptr<FurnitureData>& piece : room->furnitures) {
      progress.furnitures.push_back(Built(piece->id, 1));
    }
    // The record has to be in the store before LoadUserRoomsData reads it, and loaded before
    // ArrivedRoom.
    DB::SetString(UserChapterManager::RoomKey(roomId), ToJsonText(progress));
    m_progress.LoadUserRoomsData();
    m_progress.ArrivedRoom(chapterId, roomOrder);
    RunFrames(2);
  }

  UserChapterManager m_progress;
};

TEST_P(ShippedRoomTest, TheCelebrationOfAFinishedRoomEndsWithEveryPieceShownAndTheCameraLevel) {
  const auto [roomId, lowDevice] = GetParam();
  EnterFinished(roomId);
  App::Instance->isLowDevice = lowDevice;
  int finished = 0;
  ASSERT_TRUE(m_progress.TryPlayRoomCompleteEffect([&finished] { ++finished; }));
  ASSERT_TRUE(RunUntil([&finished] { return finished > 0; }, kLongestCelebration));
  RunSeconds(1);
  EXPECT_EQ(finished, 1);
  for (const std::shared_ptr<FurnitureData>& piece : ChapterManager::GetRoom(roomId)->furnitures) {
    EXPECT_EQ(Shown(piece->id), "Obj" + std::to_string(piece->id) + "_" + piece->iconDatas[0].view.resName);
  }
  if (const Ref<Node> camera = RoomScene::Camera()) {
    EXPECT_NEAR(camera->LocalAngles().z, 0, 1e-3) << "the page laid down again";
  }
}

// Range leaves out its upper end, so rooms 1 to 7 run with both device classes, 14 cases in total.
INSTANTIATE_TEST_SUITE_P(EveryRoom, ShippedRoomTest, testing::Combine(testing::Range(1, 8), testing::Bool()));

}  // namespace
}  // namespace lh
