/*
 * Shows one task's bar moving from the fill last shown to its present progress, then hides.
 * SetTaskIndex picks the place beforehand; OnPreShow takes that choice over and draws the old
 * fill, and OnShowOver runs the tween and starts the hide timer. The choice and the last fills are
 * static, so they outlast the window.
 */
#include "events/design_quest/ui_quest_progress.h"

#include <any>
#include <string>

#include "events/design_quest/design_quest_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

// Shorter than kShownSeconds, as both start together in OnShowOver: the bar then rests for about
// half a second before the window hides.
constexpr float kFillSeconds = 0.5f;
/// How long it stays once shown.
constexpr float kShownSeconds = 1.0f;

DesignQuestManager& Quest() {
  return *DesignQuestManager::instance;
}

bool IsPlace(int index) {
  return index >= 0 && index < DesignQuestManager::kPlaces;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

void UIQuestProgress::SetTaskIndex(int index) {
  m_taskIndex = index;
  if (index >= 0 || !DesignQuestManager::instance) {
    return;
  }
  for (int place = 0; place < DesignQuestManager::kPlaces; ++place) {
    m_taskLastProgress[place] = DesignQuestManager::instance->GetTaskProgress(place);
  }
}

int UIQuestProgress::ChangedTask(const MessageCenter::Values& values) {
  // The pointer form of any_cast gives null for a value that is not an int, where the reference
  // form would throw.
  const int* index = values.empty() ? nullptr : std::any_cast<int>(&values.front());
  return index && IsPlace(*index) ? *index : -1;
}

void UIQuestProgress::OnTaskChange(const MessageCenter::Values& values) {
  if (const int index = ChangedTask(values); index >= 0) {
    m_taskLastProgress[index] = 0;
  }
}

void UIQuestProgress::OnCreate() {
  m_buttonClose = Find<Button>("ButtonClose");
  AddClickEvent(m_buttonClose, [this] { HideSelf(); });
  m_textQuest = Find<Text>("TextQuest");
  m_textTimeCount = Find<Text>("TextTimeCount");
  m_textProgress = Find<Text>("TextProgress");
  m_imageProgress = Find<Image>("ImageProgress");
  m_imageIcon = Find<Image>("ImageIcon");
}

void UIQuestProgress::OnPreShow() {
  int index = m_taskIndex;
  if (!IsPlace(index)) {
    LogError("PreShow时m_taskIndex有错值:" + std::to_string(index));
    index = 0;
  }
  m_tmp_taskIndex = index;
  // Set directly, because SetTaskIndex(-1) would also overwrite m_taskLastProgress with the
  // present progress and leave the bar nothing to fill.
  m_taskIndex = -1;
  const DesignQuestManager& quest = Quest();
  // Title keys count from 1: place 0 reads "QuestTitle_1".
  SetText(m_textQuest, LocalizationManager::GetLocalizationStr("QuestTitle_" + std::to_string(index + 1)));
  SetText(m_textProgress, quest.GetTaskProgressText(index));
  if (m_imageProgress) {
    m_imageProgress->SetFillAmount(m_taskLastProgress[index]);
  }
  AppExtensions::SetSprite(m_imageIcon, quest.GetTaskIcon(index));
}

void UIQuestProgress::OnShowOver() {
  const int index = m_tmp_taskIndex;
  const float progress = Quest().GetTaskProgress(index);
  if (m_imageProgress) {
    // The completion step uses copied values and the static array alone, so it needs no bond to
    // the window.
    Tween::Property(m_imageProgress, &Image::FillAmount, &Image::SetFillAmount, progress, kFillSeconds)
        .OnComplete([index, progress] { m_taskLastProgress[index] = progress; })
        .Play();
  } else {
    m_taskLastProgress[index] = progress;
  }
  Timer::AddDelayFunc(kShownSeconds, Callback(this, &UIQuestProgress::HideSelf));
}

void UIQuestProgress::OnUpdate() {
  SetText(m_textTimeCount, Quest().GetTaskTimeCount());
}

void UIQuestProgress::HideSelf() {
  // The timer can still fire after ButtonClose has hidden the window; this check makes that second
  // call do nothing.
  if (!Activite()) {
    return;
  }
  if (ShowMode == WindowMode::Normal) {
    UIWindowManager::Instance->Hide(this);
  } else {
    Close();
  }
}

}  // namespace lh
