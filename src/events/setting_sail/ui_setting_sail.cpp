/*
 * Drives the sailing window, reading the streak from SettingSailManager on each show without
 * changing it. OnCreate must find the nodes before OnPreShow adapts them to the edition and to
 * whether the event is always open. OnUpdate then keeps the time current, and the particle node
 * stays on from OnPreShow until OnPreHide.
 */
#include "events/setting_sail/ui_setting_sail.h"

#include <string>

#include "events/common/play_next_level.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/data/global_vars.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

}  // namespace

void UISettingSail::OnCreate() {
  playBtn = Find<Button>("PlayBtn");
  closeBtn = Find<Button>("CloseBtn");
  underBtn = Find<Button>("UnderBtn");
  AddClickEvent(playBtn, [this] { Play(); });
  AddClickEvent(closeBtn, [this] { OnBackKey(); });
  AddClickEvent(underBtn, [this] { OnBackKey(); });
  time = Find<Text>("Time");
  particle = Find<Node>("Particle");
}

void UISettingSail::OnPreShow() {
  AppExtensions::SetActive(particle, true);
  // An event that is always open has no end to count down to, so the whole CountDown node is
  // hidden and OnUpdate leaves the text alone.
  if (GlobalVars::SettingSailAlwaysOpen()) {
    AppExtensions::SetActive(Find<Node>("CountDown"), false);
  }
  if (App::Skin() == AppSkin::Skin1()) {
    // Takes the streak held in memory, since the stored one is 0 while a level runs. At 3 only
    // CurrentTag3 shows; at 0 none does.
    const int streak = SettingSailManager::instance ? SettingSailManager::instance->TmpProgress : 0;
    for (int step = 1; step <= SettingSailManager::kFullStreak; ++step) {
      AppExtensions::SetActive(Find<Node>("CurrentTag" + std::to_string(step)), step == streak);
    }
  }
  OnUpdate();
}

void UISettingSail::OnUpdate() {
  if (GlobalVars::SettingSailAlwaysOpen() || !CountDownManager::Instance || !time) {
    return;
  }
  time->SetText(CountDownManager::Instance->GetCountDownStr(std::string(SettingSailManager::SETTING_SAIL_TIME),
                                                            CountDownType::Local, true));
}

void UISettingSail::OnPreHide() {
  AppExtensions::SetActive(particle, false);
}

void UISettingSail::OnHideOver() {
  MapPopManager::RemoveWindow(this);
}

void UISettingSail::OnBackKey() {
  CurrentUI().ClosePop();
}

void UISettingSail::Play() {
  // Returning here keeps a window opened over another one from also starting a level.
  if (ShowMode == WindowMode::PopSub) {
    CurrentUI().ClosePop();
    return;
  }
  PlayNextLevel();
}

}  // namespace lh
