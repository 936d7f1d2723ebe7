// The weekly race's card beside the level-start window's panel: the race's length and its five racers in their
// places, each row moving from where its racer stood when the card last showed. It shows only while the race is on
// the home's panel and the game is online.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race_board_cell.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "home/stage_card_kit.h"
#include "platform/core/format.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace stage_card;

class StageRaceCard final : public StageCard {
 public:
  bool IsWanted() const override { return StageRaceManager::instance && StageRaceManager::instance->IsShowInHUD(); }

  void Bind(UIWindow& window, const Ref<Node>& board) override {
    stageraceObj = board;
    stageraceRoot = window.Find<Node>("GridLayerRoot");
    stageraceCellObj = window.Find<Node>("UserItem");
    stagerace_title = window.Find<Text>("StageRaceTitle");
    places = window.Find<Node>("GridLayerPos");
  }

  void Refresh() override {
    const StageRaceManager* race = StageRaceManager::instance.Get();
    const bool shown = IsWanted() && race->CurrentData && App::Instance->Net() != App::NetState::None;
    AppExtensions::SetActive(stageraceObj, shown);
    if (!shown) {
      return;
    }
    PlayDropSound();
    if (stagerace_title) {
      stagerace_title->SetText(Format(LocalizationManager::GetLocalizationStr("UIStageRace_Board_Title"),
                                      std::to_string(race->CurrentData->total_stage)));
    }
    RefreshRows();
  }

 private:
  void RefreshRows();

  Ref<Node> stageraceObj;
  Ref<Node> stageraceRoot;
  Ref<Node> stageraceCellObj;
  Ref<Text> stagerace_title;
  Ref<Node> places;
};

/// The rows are made anew, from the last place up; each starts where its racer stood when the card last showed,
/// and moves to its place now.
void StageRaceCard::RefreshRows() {
  StageRaceManager& race = *StageRaceManager::instance;
  const std::vector<Ref<Node>> placeNodes = places ? places->Children() : std::vector<Ref<Node>>{};
  if (!stageraceRoot || !stageraceCellObj || placeNodes.size() < UIStageRaceBoardCell::kPlaces) {
    GameDebug::LogError("UIStage", "The race board lacks its rows or their places");
    return;
  }
  UIStageRaceBoardCell::Places slots;
  for (size_t place = 0; place < slots.size(); ++place) {
    slots[place] = placeNodes[place]->WorldPosition();
  }
  for (const Ref<Node>& row : stageraceRoot->Children()) {
    if (row != stageraceCellObj) {
      row->Destroy();
    }
  }
  StateObjectPool* pool = CurrentStatePool();
  for (int rank = UIStageRaceBoardCell::kPlaces; rank >= 1 && pool; --rank) {
    const std::shared_ptr<StageRaceUserData> racer = race.GetUserDataByRank(rank);
    if (!racer) {
      continue;
    }
    const Ref<Node> row = pool->CreateObject(stageraceCellObj, StateObjectPool::CacheLevel::NoRelease);
    row->SetParent(stageraceRoot, Keep::Local);
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    row->SetWorldPosition(slots[static_cast<size_t>(std::clamp(racer->id, 0, UIStageRaceBoardCell::kPlaces - 1))]);
    if (const Ref<UIStageRaceBoardCell> cell = row->Get<UIStageRaceBoardCell>()) {
      cell->SetUserData(race.CurrentData, race.GetUserData(racer->id), slots);
    }
  }
  race.SyncAllRank();
  stageraceCellObj->SetActive(false);
}

}  // namespace

LiveEvent::LevelStartCard StageRaceStageCard() {
  return {.order = 40, .prefab = "StageRacePrefab", .group = "HorUpLeft", .make = MakeStageCard<StageRaceCard>};
}

}  // namespace lh
