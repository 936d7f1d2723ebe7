/*
 * Plays a window's show, hide and idle parts as one animation spread over several players.
 * `BindWindow` indexes the players below the window by id, and `Play` looks up the part in the
 * window's schema, starts the window's own agile and those of its children, and counts the ones
 * that will end. Completions come back through `CountPlayedAgiles`, which raises
 * `OnWindowPlayOver` when both counts meet. `BindWindow` must run before `Play`, or the children
 * named in the schema are taken for missing.
 */
#include "framework/ui/ui_window_animation.h"

#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"

namespace lh {

void UIWindowAnimation::Configure(const Attributes& attributes) {
  UIAgileObject::Configure(attributes);
  attributes.Read("layerType", layerType,
                  {{"Normal", LayerType::Normal}, {"PopUp", LayerType::PopUp}, {"Mask", LayerType::Mask}});
  attributes.Read("IsTestMode", IsTestMode);
}

void UIWindowAnimation::BindWindow() {
  fixOriginal = true;
  if (!m_agiles.empty()) {
    return;
  }
  // Inactive nodes are included, since a child may be switched on later; `PlayPart` checks whether
  // it is active when its turn comes. Players with a blank id cannot be named by a schema and are
  // left out.
  for (const Ref<UIAgileObject>& player : GetNode()->GetAllBelow<UIAgileObject>(Inactive::Include)) {
    if (!IsBlank(player->id) && !m_agiles.emplace(player->id, player).second) {
      throw std::logic_error(Format("{0} has two players with the id {1}", GetNode()->Name(), player->id));
    }
  }
}

UIWindowSchema& UIWindowAnimation::Schema() {
  if (!m_windowData) {
    m_windowData = AgileDB::Instance()->GetWindowSchema(id);
  }
  if (!m_windowData) {
    throw NullError(" has no window schema with the id " + id);
  }
  return *m_windowData;
}

void UIWindowAnimation::Play(UIWindowAnimationType part) {
  // Fetched first: if the schema is missing, this throws before the running part's players and
  // counts are touched.
  UIWindowSchema& schema = Schema();
  // A child that is still busy with the last part must not count towards this one, or the counts would never meet.
  for (const Ref<UIAgileObject>& player : std::exchange(m_players, {})) {
    // The window's own player is passed over, because its callback is the one that
    // `UIWindow::Bind` set.
    if (player && player.Get() != this) {
      player->OnAllComplete({});
    }
  }
  m_playingCount = 0;
  m_playedCount = 0;

  if (part == UIWindowAnimationType::Show) {
    PlayPart(schema.Show, schema.ShowSubs);
  } else if (part == UIWindowAnimationType::Hide) {
    PlayPart(schema.Hide, schema.HideSubs);
  } else if (part == UIWindowAnimationType::Idle) {
    PlayPart(schema.Idle, schema.IdleSubs);
  }
  // Nothing will complete when the part is empty, its children are inactive or everything in it
  // loops, so the end is reported here.
  if (m_playingCount == 0) {
    OnWindowPlayOver.Raise();
  }
}

void UIWindowAnimation::PlayPart(const std::string& main, SubSchemas& children) {
  if (AgileDB::Instance()->Contains(main)) {
    PlayCounted(*this, main);
  }
  // Must precede the loop, where `at` would throw for an id without a player.
  DropMissingChildren(children);
  // Iterates over a copy, so the loop does not depend on the shared list while players are being
  // started.
  for (const UIWindowSchema::SubSchema& child : SubSchemas(children)) {
    const Ref<UIAgileObject> player = m_agiles.at(child.objectId);
    if (player && player->GetNode()->IsActive()) {
      player->OnAllComplete(Callback(this, &UIWindowAnimation::CountPlayedAgiles));
      PlayCounted(*player, child.agile);
    }
  }
}

// The schema is shared, so each is reported once.
void UIWindowAnimation::DropMissingChildren(SubSchemas& children) const {
  std::erase_if(children, [this](const UIWindowSchema::SubSchema& child) {
    const bool missing = !m_agiles.contains(child.objectId);
    if (missing) {
      GameDebug::LogError("UIWindowAnimation",
                          GetNode()->Name() + " lose agile " + child.agile + " objectId:" + child.objectId);
    }
    return missing;
  });
}

void UIWindowAnimation::PlayCounted(UIAgileObject& player, const std::string& agile) {
  // Looping players are remembered too, so that the next `Play` or `CancelHide` reaches them, but
  // they are not counted because a loop does not end.
  m_players.emplace_back(&player);
  player.Play(agile);
  if (player.State != AnimState::Looping) {
    ++m_playingCount;
  }
}

void UIWindowAnimation::CancelHide() {
  for (const Ref<UIAgileObject>& player : m_players) {
    if (player) {
      player->Stop(false);
      // Stopping alone would leave the layout as the hide had it at that moment.
      player->ResetToOriginalValue();
    }
  }
}

void UIWindowAnimation::OnComplete() {
  // The base goes first, since the count below reads `State`.
  UIAgileObject::OnComplete();
  CountPlayedAgiles();
}

void UIWindowAnimation::CountPlayedAgiles() {
  ++m_playedCount;
  // With the window's own agile and two children the playing count is 3, so the third completion
  // raises the event. The window's own player must also be in `Played`.
  if (m_playedCount == m_playingCount && State == AnimState::Played) {
    OnWindowPlayOver.Raise();
  }
}

}  // namespace lh
