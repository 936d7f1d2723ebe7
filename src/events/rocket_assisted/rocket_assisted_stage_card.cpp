// The rocket streak's card beside the level-start window's panel: a dial whose arrow points at the streak, with the
// next stop lit, and the week's time left. A win since the window last showed turns the dial one stop on; a loss
// turns it back from the streak lost. A tap opens the rocket's window over the level start.

#include <algorithm>
#include <array>
#include <string>

#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "home/stage_card_kit.h"
#include "level_ui/fail_boards.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace stage_card;

/// The rocket rides the arrow, turned a little further.
constexpr float kRocketTurn = 45;

/// The streak as the dial takes it: 0 to a full one, whatever the store held.
int RocketLevel(int progress) {
  return std::clamp(progress, 0, RocketAssistedManager::kFullStreak);
}

class RocketAssistedCard final : public StageCard {
 public:
  bool IsWanted() const override { return IsOn(RocketAssistedManager::instance); }

  void Bind(UIWindow& window, const Ref<Node>& board) override {
    rocketAssistedObj = board;
    OpenOnTap<UIRocketAssisted>(window, board);
    rocketAssisted_time = window.Find<Text>("RA_Time");
    rocketAssisted_arrow = UIWindow::Find("Arrow", board);
    rocketAssisted_fly = UIWindow::Find("Bomb", board);
    for (int level = 0; level < StreakBoards::kRocketStops; ++level) {
      rocketAssisted_progress[static_cast<size_t>(level)] =
          UIWindow::GetChildComponent<Image>("num" + std::to_string(level), board);
    }
  }

  void Refresh() override {
    const bool running = IsWanted();
    AppExtensions::SetActive(rocketAssistedObj, running);
    if (running) {
      ShowDial();
    }
  }

  void Update() override { ShowCountdown(rocketAssisted_time, RocketAssistedManager::ROCKET_ASSISTED_TIME, true); }

 private:
  void ShowDial();
  void TurnDial(int from, int to);
  void PointDial(int level);
  void HighlightLevel(int level);

  Ref<Node> rocketAssistedObj;
  std::array<Ref<Image>, StreakBoards::kRocketStops> rocketAssisted_progress;
  Ref<Text> rocketAssisted_time;
  Ref<Node> rocketAssisted_arrow;
  Ref<Node> rocketAssisted_fly;
};

void RocketAssistedCard::ShowDial() {
  RocketAssistedManager& rocket = *RocketAssistedManager::instance;
  const int level = RocketLevel(rocket.TmpProgress);
  AppExtensions::SetActive(UIWindow::Find("Cross", rocketAssistedObj), false);
  if (!rocket.needPlayEffectOnUIStage) {
    PointDial(level);
    HighlightLevel(level);
    return;
  }
  rocket.needPlayEffectOnUIStage = false;
  // A win turns the dial one stop on; a loss turns it back from the streak that was lost.
  const int from = level > 0 ? level - 1 : RocketLevel(rocket.LosedProgress);
  TurnDial(from, level);
}

void RocketAssistedCard::TurnDial(int from, int to) {
  HighlightLevel(from);
  PointDial(from);
  const float start = StreakBoards::RocketArrowAngle(from);
  const float target = StreakBoards::RocketArrowAngle(to);
  if (rocketAssisted_arrow) {
    AgileManager::Mode2("RA_RotateToTarget", rocketAssisted_arrow)
        .RotateFromTo({0, 0, start}, {0, 0, target})
        .OnAllComplete({this, [this, to] { HighlightLevel(to); }})
        .Play();
  }
  if (rocketAssisted_fly) {
    AgileManager::Mode2("RA_RotateToTarget", rocketAssisted_fly)
        .RotateFromTo({0, 0, start + kRocketTurn}, {0, 0, target + kRocketTurn})
        .Play();
  }
}

void RocketAssistedCard::PointDial(int level) {
  const float angle = StreakBoards::RocketArrowAngle(level);
  if (rocketAssisted_arrow) {
    rocketAssisted_arrow->SetLocalAngles({0, 0, angle});
  }
  if (rocketAssisted_fly) {
    rocketAssisted_fly->SetLocalAngles({0, 0, angle + kRocketTurn});
  }
}

void RocketAssistedCard::HighlightLevel(int level) {
  for (int stop = 0; stop < StreakBoards::kRocketStops; ++stop) {
    AppExtensions::SetSprite(rocketAssisted_progress[static_cast<size_t>(stop)],
                             StreakBoards::RocketNumberSprite(stop, level));
  }
}

}  // namespace

LiveEvent::LevelStartCard RocketAssistedStageCard() {
  return {
      .order = 30, .prefab = "RocketAssistedPrefab", .group = "HorUpRight", .make = MakeStageCard<RocketAssistedCard>};
}

}  // namespace lh
