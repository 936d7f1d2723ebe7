#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_background.h"
#include "home/story/ui_story_dialog.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"

namespace lh {

// TODO(home): the story's windows. Until they are built, each goes on at once.

void UIStoryDialog::Init(Ref<Node> root) {
  transform = root;
}
void UIStoryDialog::SetDialog(RolePos /*rolePos*/, const std::string& /*dialogText*/, Role /*role*/,
                              const std::string& /*sHead*/) {}
void UIStoryDialog::SetHead(RolePos /*pos*/, Role /*role*/, const std::string& /*sHead*/) {}
void UIStoryDialog::SetBG(DialogBGPos /*bgPos*/, const std::string& /*bg*/) {}
void UIStoryDialog::SetName(Role /*role*/) {}
void UIStoryDialog::RefreshName() {}
void UIStoryDialog::OnHeadChange(RolePos /*pos*/) {}
void UIStoryDialog::Close() {}
void UIStoryDialog::CloseEnd() {}
void UIStoryDialog::Destroy() {}
void UIStoryDialog::OnClickContinue() {}
void UIStoryDialog::OnClickSkip() {}
void UIStoryDialog::ConfirmSkip() {}

void UIStoryBackground::Init(Ref<Node> root) {
  transform = root;
}
void UIStoryBackground::SetBackground(DialogBGPos /*pos*/, const std::string& /*content*/) {}
void UIStoryBackground::Show(Action action) {
  action();
}
void UIStoryBackground::Hide(Action action) {
  action();
}
void UIStoryBackground::OnShowOver() {}
void UIStoryBackground::OnHideOver() {}
void UIStoryBackground::Destory() {}
Ref<Node> UIStoryBackground::GetCenterBG() const {
  return {};
}

void UIStoryPhoto::ShowPhoto(const std::string& /*name*/, Action action) {
  action();
}

void UIStoryWaiting::StartWaitWithContent(const std::string& /*content*/, float /*duration*/, Action finish) {
  finish();
}
void UIStoryWaiting::StartWaitWithDuration(float /*duration*/, Action finish) {
  finish();
}

void UIChooseRoute::SetRoute(const std::vector<FsmChooseRouteStart::Route>& /*routes*/, Action action) {
  action();
}

}  // namespace lh
