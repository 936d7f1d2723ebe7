#include "home/story/ui_story_waiting.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/text.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

constexpr const char* kShowClip = "UIStoryWaiting_Show";
constexpr const char* kHideClip = "UIStoryWaiting_Hide";

/// A wait of no time goes on at once.
void After(float duration, Action action) {
  if (duration <= 0) {
    action();
    return;
  }
  Timer::AddDelayFunc(duration, std::move(action));
}

}  // namespace

void UIStoryWaiting::OnCreate() {
  textContent = Find<Text>("TextContent");
  animation = transform->Get<ClipPlayer>();
  darkContent = Find<Node>("Content");
}

void UIStoryWaiting::OnPreShow() {
  animation->Play(kShowClip);
}

void UIStoryWaiting::OnPreHide() {
  animation->Play(kHideClip);
}

/// The next wait makes a new window.
void UIStoryWaiting::OnHideOver() {
  App::Instance->CurentState()->UI.Destory<UIStoryWaiting>();
}

/// The window stays up after the wait, until the story hides it.
void UIStoryWaiting::StartWaitWithContent(const std::string& content, float duration, Action finish) {
  textContent->SetText(content.empty() ? "" : LocalizationManager::GetLocalizationStr(content));
  darkContent->SetActive(true);
  Show(true);
  After(duration, std::move(finish));
}

void UIStoryWaiting::StartWaitWithDuration(float duration, Action finish) {
  darkContent->SetActive(false);
  Show(true);
  After(duration, Callback(this, [this, finish] { Hide(finish); }));
}

}  // namespace lh
