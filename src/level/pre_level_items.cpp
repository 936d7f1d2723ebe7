#include "level/game_logic.h"

namespace lh {

void GameLogic::AddPrePlayingItem(GameItem item, PrePlayingItems::Type type) {
  ++m_useItemCount;
  switch (item) {
    case GameItem::ItemPreGame_Bomb:
      // The bomb booster gives a line piece as well as the bomb.
      m_prePlayingItem.emplace_back(GameItem::Item_AddStep_LineBomb, type);
      m_prePlayingItem.emplace_back(GameItem::ItemPreGame_Bomb, type);
      break;
    case GameItem::ItemPreGame_DoubleFly:
      needPlayDoubleFlyAgile = true;
      IsUsingDoubleFly = true;
      break;
    default:
      m_prePlayingItem.emplace_back(item, type);
      break;
  }
}

}  // namespace lh
