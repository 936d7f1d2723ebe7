// The sailing streak's card beside the level-start window's panel: the boat at its place on the way, with the marks
// passed, and the week's time left (or, without the rocket's weeks, the boat's level). An advance won since the window
// last showed is played once its show is over. A tap opens the sail's window over the level start.

#include <algorithm>
#include <array>
#include <string>

#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "home/stage_card_kit.h"
#include "level_ui/fail_boards.h"
#include "level_ui/window_tweens.h"
#include "platform/core/format.h"
#include "platform/render/particles.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "shell/data/global_vars.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace stage_card;

/// The streak as the card shows it: at most 3.
int SailLevel() {
  return std::clamp(SettingSailManager::instance->TmpProgress, 0, StreakBoards::kSailMarks);
}

class SettingSailCard final : public StageCard {
 public:
  bool IsWanted() const override { return IsOn(SettingSailManager::instance); }

  void Bind(UIWindow& window, const Ref<Node>& board) override {
    settingSailObj = board;
    settingSailEnter = OpenOnTap<UISettingSail>(window, board);
    settingSail_time = window.Find<Text>("SS_Time");
    settingSail_boatBefore = window.Find<Image>("SS_Boat1");
    settingSail_boatNow = window.Find<Image>("SS_Boat2");
    effect = PartOf<Particles>(window.Find<Node>("Effect_Sail"));
    for (int mark = 0; mark < StreakBoards::kSailMarks; ++mark) {
      settingSail_progress[static_cast<size_t>(mark)] =
          UIWindow::GetChildComponent<Image>("Lv" + std::to_string(mark + 1), board);
    }
  }

  void Refresh() override {
    if (!IsWanted()) {
      AppExtensions::SetActive(settingSailObj, false);
      return;
    }
    PlayDropSound();
    AppExtensions::SetActive(settingSailObj, true);
    ShowPlace();
    SetEffect(true);
  }

  void OnShowOver() override {
    const SettingSailManager* sail = SettingSailManager::instance.Get();
    if (sail && sail->IsActive() && sail->TmpProgress > 0) {
      PlayAdvance();
      SetEffect(false);
    }
  }

  void Update() override { ShowCountdown(settingSail_time, SettingSailManager::SETTING_SAIL_TIME, true); }

 private:
  void ShowPlace();
  void ShowBoats();
  void SetEffect(bool preShow);
  void PlayAdvance();

  Ref<Node> settingSailObj;
  Ref<Button> settingSailEnter;
  std::array<Ref<Image>, StreakBoards::kSailMarks> settingSail_progress;
  Ref<Image> settingSail_boatBefore;
  Ref<Image> settingSail_boatNow;
  Ref<Text> settingSail_time;
  Ref<Particles> effect;
};

void SettingSailCard::ShowPlace() {
  SettingSailManager& sail = *SettingSailManager::instance;
  const int level = SailLevel();
  AppExtensions::SetActive(settingSailEnter ? settingSailEnter->GetNode() : Ref<Node>(), true);
  if (settingSail_boatBefore) {
    settingSail_boatBefore->GetNode()->SetLocalScale({1, 1, 1});
  }
  // Without the rocket event the sailing never closes, so its level stands where its time would.
  const bool alwaysOpen = GlobalVars::SettingSailAlwaysOpen();
  const Ref<Text> levelText = UIWindow::GetChildComponent<Text>("SS_Level", settingSailObj);
  AppExtensions::SetActive(settingSail_time ? settingSail_time->GetNode() : Ref<Node>(), !alwaysOpen);
  AppExtensions::SetActive(levelText ? levelText->GetNode() : Ref<Node>(), alwaysOpen);
  if (alwaysOpen && levelText) {
    levelText->SetText(sail.TmpProgress > 2
                           ? LocalizationManager::GetLocalizationStr("SettingSail_MaxEnergy")
                           : Format(LocalizationManager::GetLocalizationStr("SettingSail_Level"), level));
  }
  if (level == 0) {
    sail.needPlayEffectOnUIStage = false;
  } else {
    const StreakBoards::SailLayout layout = StreakBoards::SailLayoutFor(level);
    for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
      const Ref<Box> box = PartOf<Box>(NodeOf(settingSail_progress[mark]));
      if (box && layout.placed[mark]) {
        box->SetAnchoredPosition(layout.marks[mark]);
      }
    }
  }
  ShowBoats();
}

/// An advance still to play shows the boat that was, and the marks before it; the window's show plays the rest.
void SettingSailCard::ShowBoats() {
  const int level = SailLevel();
  const bool advance = SettingSailManager::instance->needPlayEffectOnUIStage;
  if (advance) {
    AppExtensions::SetActive(NodeOf(settingSail_boatBefore), true);
    AppExtensions::SetAlpha(settingSail_boatBefore, 1);
    AppExtensions::SetSprite(settingSail_boatBefore, SettingSailManager::BoatSprite(level - 1));
    AppExtensions::SetActive(NodeOf(settingSail_boatNow), false);
  } else {
    AppExtensions::SetActive(NodeOf(settingSail_boatBefore), false);
    AppExtensions::SetActive(NodeOf(settingSail_boatNow), true);
  }
  AppExtensions::SetSprite(settingSail_boatNow, SettingSailManager::BoatSprite(level));
  const int marksShown = advance ? level - 1 : level;
  for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
    AppExtensions::SetActive(NodeOf(settingSail_progress[mark]), static_cast<int>(mark) < marksShown);
  }
}

/// Only the first edition's boats carry their own glow, the one of the boat's place, once the window has shown.
void SettingSailCard::SetEffect(bool preShow) {
  if (App::Skin() != AppSkin::Skin1()) {
    return;
  }
  const int level = SailLevel();
  for (int boat = 1; boat <= StreakBoards::kSailMarks; ++boat) {
    const Ref<Node> glow = UIWindow::Find("Effect_Boat" + std::to_string(boat), NodeOf(settingSail_boatNow));
    const bool on = !preShow && boat == level;
    AppExtensions::SetActive(glow, on);
    if (const Ref<Particles> particles = PartOf<Particles>(on ? glow : Ref<Node>())) {
      particles->Play();
    }
  }
}

void SettingSailCard::PlayAdvance() {
  SettingSailManager& sail = *SettingSailManager::instance;
  if (!sail.needPlayEffectOnUIStage) {
    return;
  }
  const int level = SailLevel();
  sail.needPlayEffectOnUIStage = false;
  if (effect) {
    effect->Play();
  }
  for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
    AppExtensions::SetActive(NodeOf(settingSail_progress[mark]), static_cast<int>(mark) < level);
  }
  AppExtensions::SetAlpha(settingSail_boatNow, 0);
  AppExtensions::SetActive(NodeOf(settingSail_boatNow), true);
  PlayOn("Sail_BoatIn", NodeOf(settingSail_boatNow));
  const Ref<Node> before = NodeOf(settingSail_boatBefore);
  PlayOn("Sail_Boat", settingSailEnter ? settingSailEnter->GetNode() : Ref<Node>(),
         {this, [before] { AppExtensions::SetActive(before, false); }});
  PlayOn("Sail_BubbleShow", NodeOf(settingSail_progress[static_cast<size_t>(level - 1)]));
}

}  // namespace

LiveEvent::LevelStartCard SettingSailStageCard() {
  return {
      .order = 20, .prefab = "SettingSailStagePrefab", .group = "HorUpRight", .make = MakeStageCard<SettingSailCard>};
}

}  // namespace lh
