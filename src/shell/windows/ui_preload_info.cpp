/*
 * Shows download progress as two bars and a line of text. It listens from creation to destruction,
 * not just while it is on screen, and download reports reach the widgets through Display.
 */
#include "shell/windows/ui_preload_info.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/windows/progress_line.h"

namespace lh {

void UIPreloadInfo::OnCreate() {
  m_imageProcessCurrent = Find<Image>("ImageProcessCurrent");
  m_imageProcessTotal = Find<Image>("ImageProcessTotal");
  m_textProcess = Find<Text>("TextProcess");
  AddClickEvent("ButtonOk", [] { App::Instance->CurentState()->UI.ClosePop(); });
  GameBundleManager::OnBundleProgressChange.Add(this, &UIPreloadInfo::OnProgress);
}

void UIPreloadInfo::OnPreShow() {
  // Clears what the last showing left, until the next download report arrives.
  Display(0, 0, {});
}

void UIPreloadInfo::OnDestroy() {
  GameBundleManager::OnBundleProgressChange.Remove(this, &UIPreloadInfo::OnProgress);
}

void UIPreloadInfo::OnProgress(const IBundleRequestState& request, float total) {
  if (request.GetState() != BundleRequestState::Download) {
    return;
  }
  // A download report that comes when nothing is downloading any more counts as the end, so both
  // bars are filled whatever fractions it carries.
  if (GameBundleManager::IsDownloading()) {
    Display(request.GetProgress(), total, ProgressLine(request, total));
  } else {
    Display(1, 1, "100% Finished!");
  }
}

void UIPreloadInfo::Display(float current, float total, const std::string& text) {
  m_imageProcessCurrent->SetFillAmount(current);
  m_imageProcessTotal->SetFillAmount(total);
  m_textProcess->SetText(text);
}

}  // namespace lh
