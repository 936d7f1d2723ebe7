#pragma once

// What the events' cards beside the level-start window's panel share: how a card's board is made from its template,
// the sound of its drop, and its countdown. Each event's entry in the live events' table brings its own card.

#include <string>
#include <string_view>

#include "elements/views/state_pool.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/ui/ui_window.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/time/count_down_manager.h"

namespace lh::stage_card {

inline State& CurrentState() {
  return *App::Instance->CurentState();
}

/// A copy of the template under its group, placed by the group; absent when the template is not loaded.
inline Ref<Node> MakeBoard(std::string_view prefab, const Ref<Node>& group) {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> board =
      pool ? pool->CreatePrefab(std::string(prefab), StateObjectPool::CacheLevel::NoCache) : Ref<Node>();
  if (!board) {
    return board;
  }
  board->SetParent(group, Keep::Local);
  board->SetLocalScale({1, 1, 1});
  return board;
}

/// The board's own button, whose tap opens the event's window over the level start.
template <class Window>
Ref<Button> OpenOnTap(UIWindow& window, const Ref<Node>& board) {
  const Ref<Button> button = board->Get<Button>();
  window.AddClickEvent(button, [] { CurrentState().UI.PopSub<Window>(); });
  return button;
}

/// A card that shows drops in with this sound.
inline void PlayDropSound() {
  GameAudioManager::PlaySound("sound_dropdown");
}

/// Writes the time left on the event's clock `key`, while the text is shown.
inline void ShowCountdown(const Ref<Text>& text, std::string_view key, bool showDay) {
  if (text && text->GetNode()->IsActive() && CountDownManager::Instance) {
    text->SetText(CountDownManager::Instance->GetCountDownStr(std::string(key), CountDownType::Local, showDay));
  }
}

inline Ref<Node> NodeOf(const Ref<Image>& image) {
  return image ? image->GetNode() : Ref<Node>();
}

template <class T>
Ref<T> PartOf(const Ref<Node>& node) {
  return node ? node->Get<T>() : Ref<T>();
}

}  // namespace lh::stage_card
