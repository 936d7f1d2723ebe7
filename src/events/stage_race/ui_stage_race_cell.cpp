/*
 * Shows one racer's lane and drives its car. SetUserData puts the car at the stage last shown and
 * the carTemp marker where the car should end up; PlayRun and PlayReward later move the car from
 * the one to the other. When a drive completes, its callback marks the racer as shown, which keeps
 * the next opening from playing it again. SetUserData has to come before the drives, since they
 * rely on what it stores.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "events/stage_race/stage_race_data.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "events/stage_race/ui_stage_race_parts.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

using stage_race_parts::Bind;
using stage_race_parts::Rgb;

constexpr int kRanksWithAPrize = 3;
constexpr float kRushSeconds = 0.8f;
constexpr float kSecondRushSeconds = 1.5f;

const Color kOpponentOutline = Rgb(183, 76, 20);
const Color kPlayerOutline = Rgb(70, 90, 114);

// A missing box counts as the origin, so GetTargetPos needs no tests.
Vec2 Anchored(const Ref<Box>& box) {
  return box ? box->AnchoredPosition() : Vec2{0};
}

}  // namespace

void UIStageRaceCell::OnWake() {
  BindParts();
}

// A lane may be filled before it has first been active, as it is made while its window is about to show.
void UIStageRaceCell::BindParts() {
  // The flag also keeps addStage's click from being added twice, which would add two stages on one
  // tap.
  if (std::exchange(m_bound, true)) {
    return;
  }
  const Ref<Node>& lane = GetNode();
  Bind(lane, "PortraitBG", portraitBG);
  Bind(lane, "Portrait", portrait);
  Bind(lane, "UserName", userName);
  Bind(lane, "CarStart", carStart);
  Bind(lane, "CarEnd", carEnd);
  Bind(lane, "CarFinish", carFinish);
  Bind(lane, "CarStage", carStage);
  Bind(lane, "Car", car);
  Bind(lane, "CarRanking", carRanking);
  Bind(lane, "CarImage", carImage);
  Bind(lane, "CarTemp", carTemp);
  Bind(lane, "Ranking", ranking);
  Bind(lane, "RankingBox", rankingBox);
  Bind(lane, "PlaceMedal", placeMedal);
  Bind(lane, "PlaceNumber", placeNumber);
  Bind(lane, "CarSmoke", carSmoke);
  Bind(lane, "CarImage", carAnim);
  Bind(lane, "Debug", debug);
  Bind(lane, "StrategyID", strategyID);
  Bind(lane, "AddStage", addStage);
  if (addStage) {
    addStage->OnClick().Add(this, [this] { AddOneStage(); });
  }
}

void UIStageRaceCell::SetUserData(std::shared_ptr<StageRaceData> race, std::shared_ptr<StageRaceUserData> racer) {
  if (!race || !racer) {
    return;
  }
  BindParts();
  m_race = std::move(race);
  userData = std::move(racer);
  ShowRacer();
  // Both arguments have been moved from, so from here on only the stored pointers may be read.
  const StageRaceUserData& shown = *userData;
  if (car) {
    // Passing false keeps the start at the stage last shown even in a finished race; the finish
    // comes out only if that stage is the end.
    car->SetAnchoredPosition(GetTargetPos(shown.last_show_stage, false));
  }
  if (carTemp) {
    carTemp->SetAnchoredPosition(GetTargetPos(shown.stage, m_race->IsFinished));
  }
  const int end = m_race->EndStage();
  // Either the racer reached the end and was shown there, or the race closed and the car was
  // already shown over the finish. A racer left at 17 with the end at 20 rests by the second case.
  const bool arrived = (shown.last_show_stage == shown.stage && shown.stage == end) ||
                       (m_race->IsFinished && shown.last_show_stage == end);
  Rest(arrived);
  ShowRank(m_race->GetUserRank(shown.id));
  ShowDebug();
}

Vec2 UIStageRaceCell::GetTargetPos(int stage, bool finished) const {
  if (stage == m_race->EndStage() || finished) {
    return Anchored(carFinish);
  }
  // With a start at 100 and 20 levels, stage 105 gives 0.25; between x -200 and 200 the car stands
  // at -100. The clamp keeps a stage outside the course from placing the car beyond the two
  // markers.
  const float progress = static_cast<float>(stage - m_race->start_stage) / static_cast<float>(m_race->total_stage);
  const float start = Anchored(carStart).x;
  const float end = Anchored(carEnd).x;
  return {start + std::clamp(progress, 0.0f, 1.0f) * (end - start), 0};
}

void UIStageRaceCell::ShowRacer() {
  const StageRaceUserData& racer = *userData;
  const bool player = racer.id == 0;
  if (userName) {
    userName->SetText(player ? stage_race_parts::PlayerName() : stage_race_parts::ShortName(racer, *userName));
    userName->Decoration().outline_color = player ? kPlayerOutline : kOpponentOutline;
  }
  AppExtensions::SetSprite(portrait, stage_race_parts::PortraitSprite(racer));
  AppExtensions::SetSprite(portraitBG, stage_race_parts::FrameSprite(racer));
  AppExtensions::SetSprite(carImage, stage_race_parts::CarSprite(racer));
  if (carStage) {
    carStage->SetText(std::to_string(racer.stage - m_race->start_stage));
  }
}

void UIStageRaceCell::ShowRank(int rank) {
  stage_race_parts::ShowPlace(placeMedal, placeNumber, rank);
  // Rank 2 picks racegift_bg2 and big_race_gift2; at 4 or 5 ranking is hidden and no sprite name
  // is built.
  const bool prize = rank >= 1 && rank <= kRanksWithAPrize;
  AppExtensions::SetActive(ranking, prize);
  if (prize) {
    AppExtensions::SetSprite(ranking, "racegift_bg" + std::to_string(rank));
    AppExtensions::SetSprite(rankingBox, "big_race_gift" + std::to_string(rank));
  }
}

void UIStageRaceCell::ShowDebug() {
  const bool shown = App::DevelopMode() && userData->id != 0;
  AppExtensions::SetActive(debug, shown);
  if (shown && strategyID) {
    strategyID->SetText("Strategy_" + std::to_string(userData->strategy));
  }
}

/// A car that has arrived rests: no smoke, no bouncing, no gift beside it.
void UIStageRaceCell::Rest(bool arrived) {
  AppExtensions::SetActive(rankingBox, !arrived);
  Drive(!arrived);
}

// Kept apart from Rest because the finish drive ends with this alone, leaving rankingBox to the
// animation played on it.
void UIStageRaceCell::Drive(bool driving) {
  AppExtensions::SetActive(carRanking, driving);
  AppExtensions::SetActive(carSmoke, driving);
  if (carAnim) {
    carAnim->SetEnabled(driving);
  }
}

void UIStageRaceCell::PlayRun() {
  if (!car || !carTemp) {
    return;
  }
  // The racer counts as shown even when the lane goes before the car arrives.
  const std::shared_ptr<StageRaceUserData> racer = userData;
  AgileManager::Mode2("UIStageRace_CarMove", car->GetNode())
      .MoveFromTo(car->GetNode()->WorldPosition(), carTemp->GetNode()->WorldPosition())
      .Sound("sound_stagerace_car")
      .OnAllComplete([racer] { racer->SyncShowStage(false); })
      .Play();
}

void UIStageRaceCell::PlayReward() {
  if (!car || !carTemp) {
    return;
  }
  const std::shared_ptr<StageRaceUserData> racer = userData;
  const Ref<UIStageRaceCell> lane(this);
  AgileManager::Mode2("UIStageRace_CarFinish", car->GetNode())
      .MoveFromTo(car->GetNode()->WorldPosition(), carTemp->GetNode()->WorldPosition())
      .Sound("sound_stagerace_car")
      .OnAllComplete([racer, lane] {
        // Marked first and without asking for the lane, so a finish counts as shown even if the
        // lane has gone meanwhile.
        racer->SyncShowStage(true);
        if (lane) {
          lane->Drive(false);
        }
      })
      .Play();
  if (rankingBox) {
    AgileManager::Mode2("UIStageRace_CarFinishBox", rankingBox->GetNode()).Play();
  }
  GameAudioManager::PlaySound("sound_stagerace_rush", kRushSeconds);
  GameAudioManager::PlaySound("sound_stagerace_rush2", kSecondRushSeconds);
}

void UIStageRaceCell::OnHide() {
  // A drive still under way isn't stopped here, and its completion can still mark the racer as
  // shown.
  AppExtensions::SetActive(carSmoke, false);
}

void UIStageRaceCell::AddOneStage() {
  if (!userData) {
    return;
  }
  // The stage goes up before the manager is told of the win, so the manager finds the new value.
  userData->AddStage(1);
  if (StageRaceManager::instance) {
    StageRaceManager::instance->OnGameWin();
  }
}

}  // namespace lh
