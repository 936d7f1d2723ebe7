// The race's button on the home's panel: its time and the player's medal. A won race level sends a "+1" up from
// it, and once it has, the medal moves to the new rank.

#include <string>
#include <utility>

#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "framework/util/animation_extensions.h"
#include "home_ui/home_toast.h"
#include "home_ui/hud_button_kit.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/image.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"

namespace lh {
namespace {

using namespace hud;

struct RaceButton {
  Ref<Button> button;
  Ref<Text> timeText;
  Ref<Image> rank;
  Ref<Image> rankOld;
  Ref<ClipPlayer> rankClips;
};

RaceButton& Handles() {
  static RaceButton handles;
  return handles;
}

bool IsSwitchedOn() {
  return ModuleSwitch::Instance().Get("StageRace").IsActive();
}

// The effect's callback runs whether or not the panel is still there, so it checks the panel's handles.
constexpr std::string_view kStageRaceAdd = "Effect_StageRaceAdd";
constexpr std::string_view kStageRaceAddSound = "sound_stagerace_winstage";
constexpr std::string_view kStageRaceRankClip = "StageRace_HudRank";
/// From the "+1" to the medal's move.
constexpr float kStageRaceRankAfterAdd = 1.8f;

/// A medal for each of the first three places: the new rank, and the old one while it differs.
void ShowStageRaceRanks() {
  constexpr int kRanksWithAMedal = 3;
  const StageRaceManager& race = *StageRaceManager::instance;
  const int oldRank = race.GetUserOldRank();
  const int rank = race.GetUserRank();
  const auto showRank = [](const Ref<Image>& image, int shown, bool visible) {
    AppExtensions::SetActive(image, visible);
    if (visible) {
      AppExtensions::SetSprite(image, "c_btn_race" + std::to_string(shown));
    }
  };
  const auto hasMedal = [](int shown) { return shown >= 1 && shown <= kRanksWithAMedal; };
  const bool oldShown = hasMedal(oldRank) && oldRank != rank;
  showRank(Handles().rankOld, oldRank, oldShown);
  if (oldShown) {
    AppExtensions::SetAlpha(Handles().rankOld, 1);
  }
  showRank(Handles().rank, rank, hasMedal(rank));
}

void PlayStageRaceRank() {
  const StageRaceManager& race = *StageRaceManager::instance;
  const Ref<ClipPlayer> clips = Handles().rankClips;
  if (clips && race.GetUserOldRank() != race.GetUserRank()) {
    AnimationExtensions::CustomPlay(clips, std::string(kStageRaceRankClip))->Start();
  }
}

void MoveStageRaceRank() {
  ShowStageRaceRanks();
  PlayStageRaceRank();
  StageRaceManager::instance->SyncUserRank();
}

void PlayStageRaceAdd(const Ref<Node>& button) {
  if (!EffectManager::Instance) {
    MoveStageRaceRank();
    return;
  }
  EffectManager::Instance->CreateEffect<AnimationEffect>(std::string(kStageRaceAdd))
      ->SetTarget(button, true)
      ->SetLocalPosition(Vec3(0))
      ->SetAudio(std::string(kStageRaceAddSound))
      ->SetCallBack(MoveStageRaceRank, kStageRaceRankAfterAdd)
      ->Play();
}

/// The medals stand at rest before the rank check shows them: the new one whole, the old one unseen.
void RestStageRaceRank() {
  RaceButton& handles = Handles();
  AppExtensions::SetAlpha(handles.rankOld, 0);
  AppExtensions::SetAlpha(handles.rank, 1);
  if (handles.rank) {
    handles.rank->GetNode()->SetLocalScale(Vec3(1));
  }
}

void OpenStageRace() {
  if (App::Instance->Net() == App::NetState::None) {
    ShowHomeToast("Team_NetworkError");
    return;
  }
  CurrentState().UI.Pop<UIStageRace>();
  StageRaceManager::instance->AnalyticsClick();
}

void FindStageRace() {
  RaceButton& handles = Handles();
  handles.button = FindOnPanel<Button>("StageRaceBt");
  AppExtensions::SetActive(handles.button, false);
  if (!IsSwitchedOn()) {
    return;
  }
  HudManager::AddClickEvent(handles.button, OpenStageRace);
  handles.timeText = FindOnPanel<Text>("StageRaceTimeText");
  handles.rank = FindOnPanel<Image>("StageRaceRank");
  handles.rankOld = FindOnPanel<Image>("StageRaceRankOld");
  handles.rankClips = FindIn<ClipPlayer>(NodeOf(handles.button), "Rank");
}

void RefreshStageRace() {
  if (!IsSwitchedOn()) {
    return;
  }
  RaceButton& handles = Handles();
  StageRaceManager& race = *StageRaceManager::instance;
  if (!race.IsShowInHUD()) {
    AppExtensions::SetActive(handles.button, false);
    return;
  }
  AnimationExtensions::ResetAnimation(handles.rankClips, kStageRaceRankClip);
  AppExtensions::SetActive(handles.button, true);
  if (std::exchange(race.IsShowHudAdd, false)) {
    PlayStageRaceAdd(NodeOf(handles.button));
    return;
  }
  RestStageRaceRank();
  ShowStageRaceRanks();
  PlayStageRaceRank();
  race.SyncUserRank();
}

void WriteStageRaceTime() {
  constexpr bool kWithDays = true;
  if (IsSwitchedOn()) {
    SetCountdown(Handles().button, Handles().timeText, StageRaceManager::instance->GetDeltaTime(kWithDays));
  }
}

}  // namespace

LiveEvent::HomeButton StageRaceHomeButton() {
  return {.order = 70,
          .node = "StageRaceBt",
          .column = HomeColumn::Right,
          .find = FindStageRace,
          .refresh = RefreshStageRace,
          .countdown = WriteStageRaceTime,
          .texts = {"UIStageRace_Title", "Team_NetworkError"}};
}

}  // namespace lh
