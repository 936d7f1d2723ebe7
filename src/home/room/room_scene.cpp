/*
 * Builds the home's room and looks it up by scene path, keeping no reference of its own: each
 * accessor searches the scene again, so it reflects what is there at that moment. Ensure()
 * prepares the camera first and then the room, and the lookups give an empty reference when their
 * target is absent.
 */
#include "home/room/room_scene.h"

#include "framework/game_debug.h"
#include "platform/assets/template.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr const char* kSceneRoot = "Scene";
constexpr const char* kRoomPath = "Scene/Room";
constexpr const char* kCamera = "SceneCamera";

template <class Filter>
void AddSwitchedOff(Node& camera) {
  // A filter already on the camera keeps its state, so a repeated Ensure() does not switch off one
  // in use.
  if (!camera.Get<Filter>()) {
    camera.Add<Filter>()->SetEnabled(false);
  }
}

}  // namespace

void RoomScene::Ensure() {
  if (const Ref<Node> camera = Camera()) {
    AddSwitchedOff<PaperFilter>(*camera);
    AddSwitchedOff<LevelsFilter>(*camera);
  }
  if (Root()) {
    return;
  }
  const Ref<Node> sceneRoot = Scene::Find(kSceneRoot);
  const std::shared_ptr<Template> room = GameBundleManager::GetPrefab(kTemplate);
  if (!sceneRoot || !room) {
    GameDebug::LogError("RoomScene", "No room template to put the home in");
    return;
  }
  // Root() finds the room by this name; under another one, the next Ensure() would add a second
  // room.
  room->Instantiate(sceneRoot)->SetName(kTemplate);
}

void RoomScene::Destroy() {
  if (const Ref<Node> room = Root()) {
    room->DestroyNow();
  }
}

Ref<Node> RoomScene::Root() {
  return Scene::Find(kRoomPath);
}

Ref<Node> RoomScene::Find(std::string_view name) {
  const Ref<Node> room = Root();
  return room ? room->Find(name) : Ref<Node>();
}

Ref<Node> RoomScene::Camera() {
  return Scene::Find(kCamera);
}

Ref<PaperFilter> RoomScene::Paper() {
  const Ref<Node> camera = Camera();
  return camera ? camera->Get<PaperFilter>() : Ref<PaperFilter>();
}

Ref<LevelsFilter> RoomScene::Levels() {
  const Ref<Node> camera = Camera();
  return camera ? camera->Get<LevelsFilter>() : Ref<LevelsFilter>();
}

}  // namespace lh
