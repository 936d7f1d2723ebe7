/*
 * Carries animation events to the story player. StoryDialogAnimationAction subscribes to its
 * node's animator and clip player on waking and sorts their cues by name;
 * UIStoryDialogCloseMachine waits for one animator state and reports the dialog as closed. Both do
 * nothing when there is no StoryManager.
 */
#include "home/story/story_dialog_components.h"

#include "home/story/story_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

// The colon belongs to the prefix, so that what follows it is just the slot: "OnHeadChange:Left1"
// leaves "Left1".
constexpr std::string_view kHeadChange = "OnHeadChange:";

}  // namespace

void StoryDialogAnimationAction::RefreshName() {
  if (StoryManager::Instance) {
    StoryManager::Instance->RefreshName();
  }
}

void StoryDialogAnimationAction::OnHeadChange(const std::string& pos) {
  // A slot name that is no member of RolePos gives nothing, and the cue is dropped, though Receive
  // still answers true for it.
  const std::optional<RolePos> slot = ParseEnum<RolePos>(pos);
  if (StoryManager::Instance && slot) {
    StoryManager::Instance->OnHeadChange(*slot);
  }
}

void StoryDialogAnimationAction::OnBackgroundShow() {
  if (StoryManager::Instance) {
    StoryManager::Instance->OnBackgroundShow();
  }
}

void StoryDialogAnimationAction::OnBackgroundHide() {
  if (StoryManager::Instance) {
    StoryManager::Instance->OnBackgroundHide();
  }
}

bool StoryDialogAnimationAction::Receive(const std::string& cue) {
  if (cue == "RefreshName") {
    RefreshName();
  } else if (cue.starts_with(kHeadChange)) {
    OnHeadChange(cue.substr(kHeadChange.size()));
  } else if (cue == "OnBackgroundShow") {
    OnBackgroundShow();
  } else if (cue == "OnBackgroundHide") {
    OnBackgroundHide();
  } else {
    return false;
  }
  return true;
}

void StoryDialogAnimationAction::OnWake() {
  const auto receive = [this](const std::string& cue) { Receive(cue); };
  // The node may have either source or both; one that is missing is skipped.
  if (const Ref<Animator> animator = GetNode()->Get<Animator>()) {
    animator->OnEvent().Add(this, receive);
  }
  if (const Ref<ClipPlayer> player = GetNode()->Get<ClipPlayer>()) {
    player->OnCue().Add(this, receive);
  }
}

void UIStoryDialogCloseMachine::Configure(const Attributes& attributes) {
  attributes.Read("state", m_state);
}

void UIStoryDialogCloseMachine::OnWake() {
  if (const Ref<Animator> animator = GetNode()->Get<Animator>()) {
    animator->OnStateEnter().Add(this, [this](size_t /*layer*/, const std::string& state) { OnStateEnter(state); });
  }
}

void UIStoryDialogCloseMachine::OnStateEnter(const std::string& state) {
  // Compares the full name, layer included, so "Closed" alone would not match "Base Layer.Closed".
  if (state == m_state && StoryManager::Instance) {
    StoryManager::Instance->CloseDialogEnd();
  }
}

}  // namespace lh
