#include "home/story/ui_story_background.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

constexpr const char* kShowClip = "UIStoryBackground_Show";
constexpr const char* kHideClip = "UIStoryBackground_Hide";
/// Below this squared length the background counts as shrunk away.
constexpr float kHiddenScale = 1e-10f;

}  // namespace

void UIStoryBackground::Init(Ref<Node> root) {
  transform = root;
  left = AppExtensions::FindTransform(root, "Left");
  right = AppExtensions::FindTransform(root, "Right");
  center = AppExtensions::FindTransform(root, "Center");
  animation = root->Get<ClipPlayer>();
  transform->SetLocalScale(Vec3(0));
}

void UIStoryBackground::SetBackground(DialogBGPos pos, const std::string& content) {
  for (const Ref<Node>& holder : {left, right, center}) {
    AppExtensions::DestroyChildren(holder);
  }
  const Ref<Node> holder = HolderFor(pos);
  for (const Ref<Node>& other : {left, right, center}) {
    AppExtensions::SetActive(other, other == holder);
  }
  if (holder) {
    App::Instance->CurentState()->Pool.CreatePrefab(content, holder, StateObjectPool::CacheLevel::NoCache);
  }
}

/// The end cue of the show clip calls `OnShowOver` through the story player.
void UIStoryBackground::Show(Action action) {
  onShow = std::move(action);
  transform->SetLocalScale(Vec3(1));
  animation->Play(kShowClip);
}

void UIStoryBackground::Hide(Action action) {
  onHide = std::move(action);
  animation->Play(kHideClip);
}

void UIStoryBackground::OnShowOver() {
  if (const Action shown = std::exchange(onShow, nullptr)) {
    shown();
  }
}

void UIStoryBackground::OnHideOver() {
  transform->SetLocalScale(Vec3(0));
  if (const Action hidden = std::exchange(onHide, nullptr)) {
    hidden();
  }
}

void UIStoryBackground::Destory() {
  if (transform) {
    transform->Destroy();
  }
}

Ref<Node> UIStoryBackground::GetCenterBG() const {
  const Vec3 scale = transform->LocalScale();
  if (glm::dot(scale, scale) < kHiddenScale || !center || center->ChildCount() == 0) {
    return {};
  }
  return center->Child(0);
}

Ref<Node> UIStoryBackground::HolderFor(DialogBGPos pos) const {
  switch (pos) {
    case DialogBGPos::Center:
      return center;
    case DialogBGPos::Left:
      return left;
    case DialogBGPos::Right:
      return right;
  }
  return {};
}

}  // namespace lh
