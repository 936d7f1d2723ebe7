// The pieces and icons of inventory items.

#include "board/game_area.h"
#include "level/game_logic.h"
#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameItem;

// Item_AddStep_LineBomb has no row because its piece is not fixed; GetItemToGameElements settles
// it before looking here.
constexpr Entry<GameItem, GameElements> kPieces[] = {
    {ItemPreGame_Rainbow, GameElements::Rainbow},  {Item_AddStep_Rainbow, GameElements::Rainbow},
    {Item_InfiniteRainbow, GameElements::Rainbow}, {ItemPreGame_Bomb, GameElements::Bomb},
    {Item_AddStep_Bomb, GameElements::Bomb},       {Item_InfiniteBomb, GameElements::Bomb},
    {Item_AddStep_FlyBomb, GameElements::FlyBomb},
};

constexpr Entry<GameItem, const char*> kFramedIcons[] = {
    {ItemPreGame_Rainbow, "c_pre_level_props_rainbow"},   {ItemPreGame_Bomb, "c_pre_level_props_bomb"},
    {ItemPreGame_DoubleFly, "c_pre_level_props_missile"}, {ItemInGame_Hammer, "c_itemingame_hammer"},
    {ItemInGame_CrossHammer, "c_itemingame_bombhammer"},  {ItemInGame_Switch, "c_itemingame_exchange"},
};

constexpr Entry<GameItem, const char*> kPlainIcons[] = {
    {ItemPreGame_Rainbow, "c_item_rainbow"},
    {ItemPreGame_Bomb, "c_item_bomb"},
    {ItemPreGame_DoubleFly, "c_item_missile"},
    {ItemInGame_Hammer, "c_item_hammer"},
    {ItemInGame_CrossHammer, "c_item_bombhammer"},
    {ItemInGame_Switch, "c_item_exchange"},
    {Item_Add5Step, "c_item_5moves"},
    {Item_AddOneHeart, "c_item_heart_1"},
    {Item_AddStep_LineBomb, "c_item_addstep_linebomb"},
    {Item_AddStep_Bomb, "c_item_addstep_bomb"},
    {Item_AddStep_FlyBomb, "c_item_addstep_flybomb"},
    {Item_AddStep_Rainbow, "c_item_addstep_rainbow"},
    {Item_TeamLive, "c_item_team_live"},
};

constexpr Entry<GameItem, const char*> kInfiniteIcons[] = {
    {Item_InfiniteRainbow, "c_shop_item_rainbow2"},
    {Item_InfiniteHeart, "c_shop_item_heart"},
    {Item_InfiniteBomb, "c_shop_item_bomb2"},
    {Item_InfiniteFly, "c_shop_item_missile3"},
};

// The line bomb's row holds the horizontal picture only; GetItemImgStr swaps in the vertical one.
constexpr Entry<GameItem, const char*> kStepSprites[] = {
    {Item_AddStep_LineBomb, "bomb_horizontal"},
    {Item_AddStep_Bomb, "bomb_big"},
    {Item_AddStep_FlyBomb, "bomb_fly"},
    {Item_AddStep_Rainbow, "rainbow"},
};

}  // namespace

// Names the same four items as the table of infinite icons. A new infinite item has to be entered
// in both places.
bool GameUitil::IsInfiniteItem(GameItem item) {
  return IsIn(item, {Item_InfiniteRainbow, Item_InfiniteHeart, Item_InfiniteBomb, Item_InfiniteFly});
}

// For the line bomb the answer is drawn anew on each call, so a caller that needs the same piece
// twice must keep the result. Items without a row give None.
GameElements GameUitil::GetItemToGameElements(GameItem item) {
  if (item == Item_AddStep_LineBomb) {
    // Draws from the game area's own generator, so GameLogic::Instance and its `gameArea` must
    // exist by then. The other items need neither.
    return GameLogic::Instance->gameArea->m_gameRandom.Next(0, 2) == 0 ? LineHorizontal : LineVertical;
  }
  return Lookup(kPieces, item, GameElements::None);
}

// The fallback must be passed explicitly, here and in the other icon lookups: Lookup's default for
// a `const char*` is a null pointer, from which no std::string may be built.
std::string GameUitil::GetPurchasedItemImgWithBg(GameItem booster) {
  return Lookup(kFramedIcons, booster, "");
}

std::string GameUitil::GetPurchasedItemImg(GameItem item) {
  return Lookup(kPlainIcons, item, "");
}

std::string GameUitil::GetInfiniteItemImgStr(GameItem item) {
  return Lookup(kInfiniteIcons, item, "");
}

// `isHor` matters for the line bomb alone; the other items ignore it.
std::string GameUitil::GetItemImgStr(GameItem item, bool isHor) {
  return item == Item_AddStep_LineBomb && !isHor ? "bomb_vertical" : Lookup(kStepSprites, item, "");
}

}  // namespace lh
