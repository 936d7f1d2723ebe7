/*
 * Fills one row of the race board and moves it when its racer's place has changed. SetUserData
 * finds the parts, draws the racer, shows the new place number, stands the row on the old place
 * and then starts the move to the new one. The move comes last because it starts from wherever the
 * row then stands.
 */
#include "events/stage_race/ui_stage_race_board_cell.h"

#include <string>
#include <utility>

#include "events/stage_race/stage_race_data.h"
#include "events/stage_race/ui_stage_race_parts.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/util/app_extensions.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {
namespace {

using stage_race_parts::Bind;
using stage_race_parts::Rgb;

/// How a row looks for the player or for an opponent; the name's colour differs in the Skin1 edition.
struct RowLook {
  const char* background;
  const char* progressBackground;
  Color skin1Name;
  Color name;
};

const RowLook kOpponentRow{"a_race1", "a_race_board1", Rgb(134, 22, 28), Rgb(74, 34, 131)};
const RowLook kPlayerRow{"a_race2", "a_race_board2", Rgb(96, 140, 211), Rgb(180, 75, 95)};

}  // namespace

void UIStageRaceBoardCell::OnWake() {
  BindParts();
}

// A row may be filled before it has first been active, as the level-start window makes its board before it shows.
void UIStageRaceBoardCell::BindParts() {
  // The first call sees false and binds; OnWake and SetUserData may come in either order, and
  // later calls do nothing.
  if (std::exchange(m_bound, true)) {
    return;
  }
  const Ref<Node>& row = GetNode();
  Bind(row, "ImageBG", imageBG);
  Bind(row, "RankImage", rankImage);
  Bind(row, "RankText", rankText);
  Bind(row, "PortraitBG", portraitBG);
  Bind(row, "Portrait", portrait);
  Bind(row, "UserName", userName);
  Bind(row, "CarStageBG", carStageBG);
  Bind(row, "CarStage", carStage);
  Bind(row, "CarImage", carImage);
}

void UIStageRaceBoardCell::SetUserData(std::shared_ptr<StageRaceData> race, std::shared_ptr<StageRaceUserData> racer,
                                       const Places& places) {
  if (!race || !racer) {
    return;
  }
  BindParts();
  userData = racer;
  ShowRacer(*racer, race->start_stage);
  const int rank = race->GetUserRank(racer->id);
  const int oldRank = race->GetUserRank_Old(racer->id);
  ShowRank(rank);
  // From place 4 to place 2 the row is put at places[3] and moves to places[1]. With the place
  // unchanged it is put there and PlayRank isn't called.
  PlaceAt(oldRank == rank ? rank : oldRank, places);
  // The range test guards the array read below: a rank outside 1 to 5 has no position.
  if (oldRank != rank && rank >= 1 && rank <= kPlaces) {
    PlayRank(oldRank, rank, places[rank - 1]);
  }
}

void UIStageRaceBoardCell::ShowRacer(const StageRaceUserData& racer, int startStage) {
  const bool player = racer.id == 0;
  const RowLook& look = player ? kPlayerRow : kOpponentRow;
  AppExtensions::SetSprite(imageBG, look.background);
  AppExtensions::SetSprite(carStageBG, look.progressBackground);
  AppExtensions::SetSprite(portrait, stage_race_parts::PortraitSprite(racer));
  AppExtensions::SetSprite(portraitBG, stage_race_parts::FrameSprite(racer));
  AppExtensions::SetSprite(carImage, stage_race_parts::CarSprite(racer));
  if (userName) {
    userName->SetText(stage_race_parts::ShortName(racer, *userName));
    userName->SetColor(App::Skin() == AppSkin::Skin1() ? look.skin1Name : look.name);
  }
  if (carStage) {
    // Levels won in this race, not the level's number: a start at 120 and a stage of 127 show 7.
    carStage->SetText(std::to_string(racer.stage - startStage));
  }
}

void UIStageRaceBoardCell::ShowRank(int rank) {
  stage_race_parts::ShowPlace(rankImage, rankText, rank);
}

void UIStageRaceBoardCell::PlaceAt(int rank, const Places& places) {
  // A rank outside the board leaves the row where its maker put it.
  if (rank >= 1 && rank <= kPlaces) {
    GetNode()->SetWorldPosition(places[rank - 1]);
  }
}

void UIStageRaceBoardCell::PlayRank(int oldRank, int newRank, DVec3 target) {
  // Repeated for callers other than SetUserData, which makes the same test before calling.
  if (oldRank == newRank) {
    return;
  }
  // Climbing plays the move down the board's list of places: the row's place number goes down.
  const char* animation = newRank < oldRank ? "UIStageRace_RankDown" : "UIStageRace_RankUp";
  AgileManager::Mode2(animation, GetNode())
      .MoveFromTo(GetNode()->WorldPosition(), target)
      .Sound("sound_stagerace_rankmove")
      .Play();
}

}  // namespace lh
