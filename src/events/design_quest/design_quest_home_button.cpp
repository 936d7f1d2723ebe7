// The quest's button on the home's panel: lit while the quest runs, greyed out until it opens, gone once the
// player has finished every level without it. Over a bare home it shows the quest's progress.

#include "events/design_quest/design_quest_manager.h"
#include "events/design_quest/ui_design_quest.h"
#include "events/design_quest/ui_quest_progress.h"
#include "home_ui/home_toast.h"
#include "home_ui/hud_button_kit.h"
#include "platform/ui/image.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"

namespace lh {
namespace {

using namespace hud;

constexpr Color kGreyedOut{0.5f, 0.5f, 0.5f, 1};

Ref<Button> button;

void OpenDesignQuest() {
  if (DesignQuestManager::instance->IsActive()) {
    CurrentState().UI.Pop<UIDesignQuest>();
  } else {
    ShowHomeToast("Tip_DesignQuest_NotUnlock");
  }
}

void FindDesignQuest() {
  button = FindOnPanel<Button>("ButtonQuest");
  HudManager::AddClickEvent(button, OpenDesignQuest);
}

/// The quest's progress shows over a bare home only; over a pop-up, what it had to show counts as shown.
void ShowQuestProgress() {
  StateUI& ui = CurrentState().UI;
  if (ui.CurrentPop()) {
    UIQuestProgress::SetTaskIndex(-1);
  } else if (UIQuestProgress::GetTaskIndex() >= 0) {
    ui.Show<UIQuestProgress>();
  }
}

}  // namespace

void HudManager::RefreshDesignQuest() {
  if (!button) {
    return;
  }
  if (!ModuleSwitch::Instance().Get("DesignQuest").IsActive()) {
    AppExtensions::SetActive(button, false);
    return;
  }
  AppExtensions::SetActive(button, true);
  const Ref<Image> image = button->GetNode()->Get<Image>();
  if (DesignQuestManager::instance->IsActive()) {
    image->SetColor(Color(1));
    ShowQuestProgress();
  } else if (!LocalUser::Current().FinishAllStage) {
    image->SetColor(kGreyedOut);
  } else {
    AppExtensions::SetActive(button, false);
  }
}

/// Its refresh is `HudManager::RefreshDesignQuest`, which the panel runs after the others.
LiveEvent::HomeButton DesignQuestHomeButton() {
  return {.order = 80,
          .node = "ButtonQuest",
          .column = HomeColumn::Right,
          .find = FindDesignQuest,
          .texts = {"UIDesignQuest_Title", "Tip_DesignQuest_NotUnlock"}};
}

}  // namespace lh
