#include "shell/windows/ui_game_tips.h"

#include <utility>

#include "framework/localization/localization_manager.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace lh {

void UIGameTips::OnCreate() {
  m_textTips = Find<Text>("TextTips");
  m_icon = Find<Node>("Icon");
}

void UIGameTips::ShowTextTips(const std::string& content, float duration, bool useIcon) {
  Prepare(duration, useIcon);
  Present(content);
}

void UIGameTips::ShowLocalizationTips(const std::string& localizationKey, float duration, bool useIcon) {
  ShowTextTips(LocalizationManager::GetLocalizationStr(localizationKey), duration, useIcon);
}

void UIGameTips::SetMapPopTips(const std::string& content, float duration, bool useIcon) {
  Prepare(duration, useIcon);
  m_content = content;
}

void UIGameTips::PopOnMap() {
  if (!m_content.empty()) {
    Present(std::exchange(m_content, {}));
  }
}

void UIGameTips::Prepare(float duration, bool useIcon) {
  m_duration = duration;
  m_icon->SetActive(useIcon);
}

void UIGameTips::Present(const std::string& content) {
  m_textTips->SetText(content);
  m_showing = true;
  Show(true);
}

void UIGameTips::OnUpdate() {
  if (!m_showing) {
    return;
  }
  if (m_duration > 0) {
    m_duration -= Time::Delta();
  } else {
    m_showing = false;
    Hide(true);
  }
}

}  // namespace lh
