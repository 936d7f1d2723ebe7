/*
 * Builds a message box from a built-in prefab on first use and keeps it in one shared instance.
 * Show raises it above its siblings, and a click hides it and runs the action of that side. After
 * Unload, the next call to Instance builds a new one.
 */
#include "shell/windows/ui_pre_game_tips.h"

#include "framework/util/app_extensions.h"
#include "platform/assets/built_in.h"
#include "platform/assets/template.h"
#include "platform/scene/scene.h"
#include "resources/game_object_pool.h"

namespace lh {

Ref<UIPreGameTips> UIPreGameTips::Instance() {
  // The node can be destroyed apart from this object, so a box that has lost its node is replaced
  // too.
  if (!instance || !instance->transform) {
    instance = std::make_shared<UIPreGameTips>();
    instance->Build();
  }
  return instance.get();
}

void UIPreGameTips::Build() {
  Unloaded = false;
  const std::shared_ptr<Template> layout = BuiltIn::Load<Template>("Prefab/UIPreGameTips");
  transform = GameObjectPool::Instance().CreateObject(layout, GameObjectPool::CacheLevel::NoCache);
  transform->SetParent(Scene::Find("PopUp"));
  transform->SetActive(false);
  m_form.Bind(transform);
  for (const MessageForm::Side side : MessageForm::kSides) {
    AppExtensions::AddListener(m_form.ButtonAt(side), Action(this, [this, side] { OnClick(side); }));
  }
}

UIPreGameTips& UIPreGameTips::SetLeftButton(Action action, const std::string& text) {
  return MessageSetters::SetLeftButton(std::move(action), AppExtensions::IsNullOrWhiteSpace(text) ? "" : text);
}

void UIPreGameTips::Show() {
  m_isShowing = true;
  transform->MakeLastSibling();
  transform->SetActive(true);
}

void UIPreGameTips::Hide() {
  m_isShowing = false;
  transform->SetActive(false);
}

void UIPreGameTips::Unload() {
  Unloaded = true;
  transform->Destroy();
  // Must stay last: it may drop the final owner and free this object, so no member may be touched
  // afterwards.
  instance = nullptr;
}

void UIPreGameTips::OnClick(MessageForm::Side side) {
  // The action may unload the box.
  const std::shared_ptr<UIPreGameTips> keptAlive = instance;
  // Hidden before the action runs, so that an action which shows the box again is not undone.
  Hide();
  m_form.Answer(side);
}

}  // namespace lh
