/*
 * Fills a tracking hint with the picture and text that fit the system version and reports each
 * showing to both analytics services and the debug log.
 */
#include "shell/windows/ui_open_idfa.h"

#include "framework/app/device_info.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"

namespace lh {
namespace {

/// Older systems have a switch in their settings instead.
constexpr int kFirstSystemWithPrompt = 14;
constexpr std::string_view kShownEvent = "IDFA:PopOpenGuide";

}  // namespace

void UIOpenIDFA::OnCreate() {
  m_imageIcon = Find<Image>("ImageIcon");
  m_textTips = Find<Text>("TextTips");
  AddClickEvent("ImageMask", [this] { HideTips(); });
}

void UIOpenIDFA::OnPreShow() {
  // Version 14 gets c_idfa_14 with UI_Tracking, version 13 gets c_idfa_13 with UI_Tracking2. One
  // flag picks both, so the picture and the text cannot disagree.
  const bool hasPrompt = DeviceInfo::GetIOSVersionID() >= kFirstSystemWithPrompt;
  AppExtensions::SetSprite(m_imageIcon, hasPrompt ? "c_idfa_14" : "c_idfa_13");
  m_textTips->SetText(LocalizationManager::GetLocalizationStr(hasPrompt ? "UI_Tracking" : "UI_Tracking2"));
  GA::LogEvent(kShownEvent);
  FireBaseDimension::LogEvent(kShownEvent);
  GameDebug::Log("UIOpenIDFA", kShownEvent);
}

}  // namespace lh
