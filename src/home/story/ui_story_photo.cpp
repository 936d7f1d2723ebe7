#include "home/story/ui_story_photo.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/story/story_manager.h"

namespace lh {

void UIStoryPhoto::OnCreate() {
  content = Find<Node>("Content");
}

/// Under the dialog's index the photo lies just beneath the dialog, and over the background.
void UIStoryPhoto::ShowPhoto(const std::string& name, Action action) {
  AppExtensions::DestroyChildren(content);
  const Ref<Node> photo =
      App::Instance->CurentState()->Pool.CreatePrefab(name, content, StateObjectPool::CacheLevel::NoCache);
  if (photo) {
    photo->SetLocalPosition(Vec3(0));
    photo->SetLocalAngles(Vec3(0));
    photo->SetLocalScale(Vec3(1));
  }
  Show(std::move(action));
  if (StoryManager::Instance) {
    transform->SetSiblingIndex(StoryManager::Instance->GetDialogSibling());
  }
}

}  // namespace lh
