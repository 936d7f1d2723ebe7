/*
 * Drives the first loading bar through nodes that Init looks up, so Init must come before
 * SetProcess and HideLoadingProcess.
 */
#include "shell/windows/ui_main_loading.h"

#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "resources/agile/ui_agile_object.h"

namespace lh {

UIMainLoading::UIMainLoading() {
  if (!instance) {
    instance = this;
  }
}

void UIMainLoading::Init() {
  transform = Scene::Find("UI")->Find("UIMainLoading");
  m_progress = transform->Find("Progress")->Get<Image>();
  m_progressBg = transform->Find("ProgressBg");
  // Emptied before the screen is activated, so that no earlier fill is seen.
  SetProcess(0);
  transform->SetActive(true);
}

void UIMainLoading::SetProcess(float value) {
  m_progress->SetFillAmount(value);
}

void UIMainLoading::HideLoadingProcess(Action onComplete) {
  // The callbacks hold their own reference to the node, because Destroy clears `transform` and may
  // be called before they have run.
  const Action uncover = [screen = transform, onComplete] {
    const Action deactivate(screen, [screen] { screen->SetActive(false); });
    screen->GetOrAdd<UIAgileObject>()->OnAllComplete(deactivate).Play("LoadingMove");
    onComplete();
  };
  m_progressBg->GetOrAdd<UIAgileObject>()->OnAllComplete(uncover).Play("HideLodingProgress");
}

void UIMainLoading::Destroy() {
  // Null once Destroy has run, so a second call skips the node.
  if (transform) {
    transform->Destroy();
  }
  transform = nullptr;
  m_progress = nullptr;
  m_progressBg = nullptr;
  instance = nullptr;
}

}  // namespace lh
