// The festival's buttons on the home's panel: the way into its chapter with its time, and inside it the way back,
// its coins in place of the coins, and neither the home's map nor the world.

#include <memory>

#include "events/festival/festival_manager.h"
#include "framework/records/chapter_data.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_button_kit.h"
#include "platform/ui/image.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/states/map_state_selector.h"

namespace lh {
namespace {

using namespace hud;

Ref<Button> button;
Ref<Text> timeText;
Ref<Button> backButton;

/// The room of the festival's chapter that the player works on: the first one not yet finished, else its last.
int FestivalRoomOrder(int chapterId) {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  const int rooms = chapter ? chapter->roomsId.Count() : 1;
  for (int order = 1; order < rooms; ++order) {
    if (!UserChapterManager::Instance->IsFinishedRoom(chapterId, order)) {
      return order;
    }
  }
  return rooms;
}

/// Into the running festival's chapter, as "FestivalBackBt" leads back. The level list has no rooms to enter.
void EnterFestival() {
  const int chapterId = FestivalManager::instance->GetActivedFestivalChapterId();
  if (chapterId <= 0 || !MapStateSelector::IsMapState(App::Instance->CurentState())) {
    return;
  }
  MapManager::ChangeMode(MapMode::Hide);
  HudManager::Hide();
  UserChapterManager::Instance->ChangeRoom(chapterId, FestivalRoomOrder(chapterId));
}

void BackFromFestival() {
  MapManager::ChangeMode(MapMode::Hide);
  HudManager::Hide();
  const LocalUser& user = LocalUser::Current();
  UserChapterManager::Instance->ChangeRoom(user.AvailableChapter, user.AvailableRoomOrder);
}

void FindFestival() {
  backButton = FindHiddenButton("FestivalBackBt", BackFromFestival);
  button = FindHiddenButton("FestivalBt", EnterFestival);
  timeText = FindIn<Text>(NodeOf(button), "TimeText");
}

void RefreshFestival() {
  LocalUser& user = LocalUser::Current();
  user.RefreshFestivalCoin(0);
  const FestivalManager& festivals = *FestivalManager::instance;
  const bool inFestival = festivals.IsFestivalChapter(user.CurrentChapter);
  AppExtensions::SetActive(button, !inFestival && festivals.IsActive());
  AppExtensions::SetActive(FindOnPanel<Button>("MapBt"), !inFestival);
  AppExtensions::SetActive(backButton, inFestival);
  AppExtensions::SetActive(HudManager::Find("ButtonFestivalCoin"), inFestival);
  AppExtensions::SetActive(HudManager::Find("ButtonCoin"), !inFestival);
  AppExtensions::SetActive(FindOnPanel<Button>("WorldBt"), !inFestival);
  if (inFestival) {
    AppExtensions::SetSprite(HudManager::iconFestivalCoins, "c_" + festivals.GetFestivalStr());
  }
}

void WriteFestivalTime() {
  constexpr bool kWithDays = true;
  if (FestivalManager::instance->IsActive()) {
    SetText(timeText, FestivalManager::instance->GetDeltaTime(kWithDays));
  }
}

}  // namespace

LiveEvent::HomeButton FestivalHomeButton() {
  return {.order = 40,
          .node = "FestivalBt",
          .column = HomeColumn::Left,
          .find = FindFestival,
          .refresh = RefreshFestival,
          .countdown = WriteFestivalTime};
}

}  // namespace lh
