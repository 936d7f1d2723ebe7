#pragma once

#include "platform/core/enum_names.h"
#include "shell/data/game_item.h"
#include "stage/game_elements.h"

namespace lh {

/// An item that is put on the board before the first move, or after extra steps were bought.
class PrePlayingItems {
 public:
  /// Where it comes from: a chosen booster, a live event's reward, or an offer of extra steps.
  LH_NESTED_ENUM(Type, PreGameItem, SettingSail, SuperChest, AddStep, RocketAssisted);

  PrePlayingItems() = default;
  PrePlayingItems(GameItem given, Type source, int id = 0) : item(given), type(source), m_id(id) {}

  void SetElement(GameElements piece) { element = piece; }
  int GetId() const { return m_id; }

  GameItem item{};
  Type type = Type::PreGameItem;
  /// The piece that the item becomes.
  GameElements element = GameElements::None;

 private:
  int m_id = 0;
};

}  // namespace lh
