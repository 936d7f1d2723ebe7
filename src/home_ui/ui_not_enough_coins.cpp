/*
 * Runs two small home pop-ups: one for a player short of coins, the other for one with no level
 * left to play. Both find the current state's UI through CurrentUI() at the moment of a tap, so no
 * handler holds on to an old state. Each way out pops the top window, and only Play() opens
 * another window after it.
 */
#include "home_ui/ui_not_enough_coins.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_date.h"
#include "framework/util/app_extensions.h"
#include "home/ui_stage.h"
#include "platform/core/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

}  // namespace

void UINotEnoughCoins::OnCreate() {
  AddClickEvent("UnderBtn", [] { CurrentUI().ClosePop(); });
  AddClickEvent("CloseBtn", [] { CurrentUI().ClosePop(); });
  AddClickEvent("PlayBtn", [this] { Play(); });
}

void UINotEnoughCoins::OnPreShow() {
  // Players in this group get another picture; for the rest the layout's own picture stays.
  if (GlobalVars::IsBlockBUser()) {
    AppExtensions::SetSprite(Find<Image>("MinImg"), kBlockBPicture);
  }
}

/// The coins window goes first, so that the level-start window becomes the current pop-up.
void UINotEnoughCoins::Play() {
  CurrentUI().ClosePop();
  CurrentUI().Get<UIStage>()->PopStageInfo(false);
}

void UINotEnoughCoins::OnBackKey() {
  CurrentUI().ClosePop();
}

std::string UIFinishAllStage::NextReleaseText() {
  // The configured date is only the starting point; GetNextUpgradeDate turns it into the date that
  // is written.
  const DateTime first = AppExtensions::ToDate(LumenhalleApp::SettingData->StageToRoomConfig.upgradeDate);
  return LocalizedDayAndMonth(GlobalVars::GetNextUpgradeDate(first));
}

void UIFinishAllStage::OnCreate() {
  AddClickEvent("CloseBtn", [] { CurrentUI().ClosePop(); });
  // Nothing is left to start: this one only closes too.
  AddClickEvent("StartBtn", [] { CurrentUI().ClosePop(); });
}

void UIFinishAllStage::OnPreShow() {
  // The translated tip is a pattern, filled in at every show, so a change of language or date is
  // picked up.
  const std::string tip = LocalizationManager::GetLocalizationStr("UIFinishAllStage_Tip");
  Find<Text>("Text")->SetText(Format(tip, NextReleaseText()));
}

void UIFinishAllStage::OnBackKey() {
  CurrentUI().ClosePop();
}

}  // namespace lh
