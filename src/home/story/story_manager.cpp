#include "home/story/story_manager.h"

#include <stdexcept>

#include "home/story/ui_story_background.h"
#include "home/story/ui_story_dialog.h"
#include "platform/scene/node.h"

namespace lh {

// TODO(home): the stories. Until they are built, none plays.

StoryManager::StoryManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:StoryManager");
  }
  Instance = this;
}

StoryManager::~StoryManager() = default;

void StoryManager::Init() {}
void StoryManager::DetectActive() {}
bool StoryManager::HasPlayed(const std::string& /*name*/) const {
  return false;
}
void StoryManager::SavePlayed(const std::string& /*name*/) {}
void StoryManager::ClearPlayedStories() {}
bool StoryManager::TriggerFirstStory() {
  return false;
}
bool StoryManager::TriggerUnlockRoom(int /*roomId*/) {
  return false;
}
bool StoryManager::TriggerFinishRoom(int /*roomId*/) {
  return false;
}
bool StoryManager::TriggerUnlockFurniture(int /*roomId*/, int /*furnitureId*/) {
  return false;
}
bool StoryManager::StartStory(const std::string& /*name*/) {
  return false;
}
bool StoryManager::PlayStory(const std::string& /*name*/) {
  return false;
}
bool StoryManager::HasFurnitureStory(int /*roomId*/, int /*furnitureId*/) const {
  return false;
}
void StoryManager::NotifyStoryStart() {}
bool StoryManager::ReadyToStart() const {
  return true;
}
void StoryManager::NotifyStoryFinish() {}
void StoryManager::SkipCurrentStory() {}
void StoryManager::CreateDialog() {}
void StoryManager::DestroyDialog() {}
void StoryManager::SetOnContinue(Action /*action*/) {}
void StoryManager::SetDialog(RolePos /*speekPos*/, const std::string& /*dialogTxt*/, Role /*role*/,
                             const std::string& /*headName*/) {}
void StoryManager::SetHead(RolePos /*pos*/, Role /*role*/, const std::string& /*headName*/) {}
void StoryManager::SetHeadL1(Role /*role*/, const std::string& /*name*/) {}
void StoryManager::SetHeadL2(Role /*role*/, const std::string& /*name*/) {}
void StoryManager::SetHeadR1(Role /*role*/, const std::string& /*name*/) {}
void StoryManager::SetHeadR2(Role /*role*/, const std::string& /*name*/) {}
void StoryManager::SetBG(DialogBGPos /*pos*/, const std::string& /*background*/) {}
void StoryManager::RefreshName() {}
void StoryManager::OnHeadChange(RolePos /*pos*/) {}
void StoryManager::CloseDialog() {}
void StoryManager::CloseDialogEnd() {}
Ref<Node> StoryManager::GetDialogWindow() const {
  return {};
}
int StoryManager::GetDialogSibling() const {
  return 0;
}
void StoryManager::CreateBackground() {}
void StoryManager::SetBackground(DialogBGPos /*pos*/, const std::string& /*content*/) {}
void StoryManager::ShowBackground(Action onShow) {
  onShow();
}
void StoryManager::HideBackground(Action onHide) {
  onHide();
}
void StoryManager::OnBackgroundShow() {}
void StoryManager::OnBackgroundHide() {}
void StoryManager::DestroyBackground() {}
Ref<Node> StoryManager::GetBackgroundWindow() const {
  return {};
}
Ref<Node> StoryManager::GetCenterBG() const {
  return {};
}
void StoryManager::SetChooseRoute(int index) {
  chooseRoute = index;
}
std::string StoryManager::GetStoryLocalization(const std::string& key) const {
  return key;
}
void StoryManager::FinishCurrentStory() {}
void StoryManager::RestoreHome(bool /*wasInGame*/) {}

}  // namespace lh
