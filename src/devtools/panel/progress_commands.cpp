#include "devtools/panel/ui_develop.h"
#include "events/stage_race/stage_race_manager.h"
#include "framework/records/chapter_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

/// A room entry is the chapter followed by one digit of room order: 23 is chapter 2, room 3.
constexpr int kRoomDigit = 10;

/// The highest room order that the chapter takes: the last released room in the last chapter, else all its rooms.
/// Nothing for a chapter that the catalogue lacks or that is not released.
std::optional<int> LastRoomOrder(int chapter) {
  const std::shared_ptr<ChapterData> data = ChapterManager::GetChapter(chapter);
  if (!data || chapter > ChapterManager::MaxChapterID()) {
    return std::nullopt;
  }
  if (chapter == ChapterManager::MaxChapterID()) {
    return ChapterManager::MaxRoomOrder();
  }
  return data->roomsId.Count();
}

}  // namespace

void UIDevelop::ChangeStage() {
  LocalUser& user = LocalUser::Current();
  const int stage = InputInt(m_inputStageNum, user.AvailabeStage);
  user.SetAvailabeStage(stage);
  GlobalVars::CurStageData = StageData::LoadStage(stage, 0);
  if (StageRaceManager::instance && StageRaceManager::instance->IsShowInHUD()) {
    StageRaceManager::instance->OnGameWin();
  }
  ClosePanel();
}

void UIDevelop::ChangeRoom() {
  const int entry = InputInt(m_inputRoomNum, LocalUser::Current().CurrentRoomOrder);
  if (MoveToRoom(entry / kRoomDigit, entry % kRoomDigit)) {
    ClosePanel();
  }
}

// Room order 0 names no room, so it is refused with the rest.
bool UIDevelop::MoveToRoom(int chapter, int roomOrder) {
  const std::optional<int> last = LastRoomOrder(chapter);
  if (!last || roomOrder < 1 || roomOrder > *last) {
    return false;
  }
  LocalUser& user = LocalUser::Current();
  UserChapterManager& rooms = *UserChapterManager::Instance;
  if (chapter != user.AvailableChapter || roomOrder != user.AvailableRoomOrder) {
    rooms.CleanRoomData(chapter, roomOrder);
  }
  user.SetAvailableChapterRoomOrder(chapter, roomOrder, false);
  rooms.UnlockAllFurniture(chapter, roomOrder, true);
  rooms.ArrivedRoom(user.CurrentChapter, user.CurrentRoomOrder);
  return true;
}

}  // namespace lh
