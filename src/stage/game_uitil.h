#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "shell/data/game_item.h"
#include "stage/block_color.h"
#include "stage/board_enums.h"
#include "stage/game_elements.h"
#include "stage/position.h"

namespace lh {

class GameArea;

/// How the target display learns of a collected element.
LH_ENUM(CollectEffectType, IdleEffect, FlyEffect, BySelf);

/// The catalogue of element kinds: what each may do on the board, and the names of its pictures, sounds, effects and
/// animations. The answers are fixed tables (in stage/rules/), not level data, and any number may be asked about: one
/// that is no kind is answered like `None`. The few lookups that need a running level say so.
class GameUitil {
  using enum GameElements;

 public:
  GameUitil() = delete;

  /// What a level may drop in, in the order in which the refill considers it.
  static constexpr std::array SpecialDropPrioritylevel = {
      Block, Bomb,    XBomb, LineHorizontal, LineVertical,  Rainbow, Incense,         Cake,   CandyBox, ColorBottle,
      Virus, IceCage, Fruit, Chess,          UnderCreamCan, Nut,     FillColorBottle, Reward, Gloves};

  /// Hit by a match in a neighbouring cell.
  static constexpr std::array SideMatchElement = {Stone,          GlassBox,
                                                  Cream,          Hat,
                                                  Incense,        Cake,
                                                  CandyBox,       Nut,
                                                  Link,           Foam,
                                                  Duck,           Machine,
                                                  IceBox,         HardMachine,
                                                  Palette,        Frame,
                                                  FourFlower,     Flower,
                                                  ColorBottle,    Obelisk,
                                                  SafeBox,        BlueBasket,
                                                  Robot,          Virus,
                                                  Wall,           JuiceBox,
                                                  CupsBox,        Susliks,
                                                  SnowMaker,      Candle,
                                                  UnderCreamCan,  GrowGrass,
                                                  BandTape,       SpBox,
                                                  ChocolateBig,   ChocolateMedium,
                                                  ChocolateSmall, Reward,
                                                  ColorMachine,   LampSocket,
                                                  FruitBox,       Fridge,
                                                  ScrollPainting, ExplodeBox,
                                                  HardTiles,      FillColorBottle,
                                                  Crucible,       Pumpkin,
                                                  Gloves,         Pudding};

  /// The tiles that may fall into the board.
  static constexpr std::array DropElements = {Block,        Bomb,    XBomb, Rainbow,       FlyBomb,     LineHorizontal,
                                              LineVertical, Incense, Cake,  CandyBox,      ColorBottle, Virus,
                                              IceCage,      Fruit,   Chess, UnderCreamCan, Nut,         FillColorBottle,
                                              Reward,       Pumpkin, Gloves};

  /// Pin the tile of their cell.
  static constexpr std::array FixedGridElements = {
      Stone, GlassBox, Cage,    Link,      Cream,  Palette,   FourFlower, Flower,         SafeBox,  BlueBasket,
      Robot, Supply,   Susliks, SnowMaker, Candle, GrowGrass, SpBox,      ChocolateSmall, Crucible, Pudding};

  /// Tiles that never move, pinned or not.
  static constexpr std::array FixedSelfElements = {Hat};

  /// Freeze the colour of the tile of their cell.
  static constexpr std::array FixedColorElements = {Stone,         Cream, GlassBox, Robot,  Wall,
                                                    UnderCreamCan, SpBox, Pumpkin,  Pudding};

  /// Tiles whose colour a level file may set.
  static constexpr std::array CanPreSettingColorBlocks = {Block, ColorBottle, IceCage};

  /// Obstacles that take the place of a tile and have a record in the level.
  static constexpr std::array SpecialBlock = {IceCage, Wall};

  /// Cover the tile of their cell, which is then of no use to anything.
  static constexpr std::array UpGridElements = {
      Cage,         Stone,          GlassBox,     HardMachine,     Cream,          Link,
      HardTiles,    Foam,           Duck,         Machine,         IceBox,         Palette,
      SupriseChest, Frame,          FourFlower,   Flower,          Obelisk,        SafeBox,
      BlueBasket,   Curtain,        Robot,        Supply,          ColorMachine,   LampSocket,
      JuiceBox,     CupsBox,        Susliks,      SnowMaker,       Candle,         GrowGrass,
      BandTape,     SpBox,          ChocolateBig, ChocolateMedium, ChocolateSmall, FruitBox,
      Fridge,       ScrollPainting, ExplodeBox,   Crucible,        Pumpkin,        Pudding};

  /// Span several cells; a flying bomb aims at the whole.
  static constexpr std::array BigGridElement = {ChocolateBig, HardMachine, ChocolateMedium, Machine,        IceBox,
                                                ColorMachine, JuiceBox,    CupsBox,         Frame,          Obelisk,
                                                LampSocket,   FruitBox,    Fridge,          ScrollPainting, ExplodeBox};

  /// Foam never spreads into their cells.
  static constexpr std::array FoamCantEatElement = {
      Machine,      IceBox,          HardMachine,    ColorMachine, LampSocket, Curtain,        Obelisk,   Stone,
      GlassBox,     SpBox,           GrowGrass,      BandTape,     Palette,    FourFlower,     Frame,     Link,
      Cream,        Susliks,         SafeBox,        BlueBasket,   JuiceBox,   CupsBox,        SnowMaker, Foam,
      ChocolateBig, ChocolateMedium, ChocolateSmall, ExplodeBox,   Fridge,     ScrollPainting, HardTiles, FruitBox,
      Robot,        Supply,          Crucible,       Pumpkin,      Gloves,     Pudding};

  /// Their cells can never be cleared.
  static constexpr std::array UnEliminateElement = {SnowMaker, BlueBasket, Crucible};

  static bool PreSettingColorBlocks(GameElements element);
  static bool IsSpecialBlock(GameElements element);
  static bool CanDropElement(GameElements element);
  static bool IsSideMatchElement(GameElements element);
  static bool IsFixedGrid(GameElements element);
  static bool IsFixedSelf(GameElements element);
  static bool IsFixedColor(GameElements element);

  static bool IsBlock(GameElements element);
  /// Takes part in colour matches.
  static bool IsMatchElement(GameElements element);
  /// A special piece other than `XBomb`.
  static bool IsBomb(GameElements special);
  static bool IsAbandonElement(GameElements element);
  /// Fires on a double tap.
  static bool CanEatByClick(GameElements element);
  static bool OnlyHitBySameColor(GameElements element);
  static bool OnlyHitByBomb(GameElements element);
  static bool SupriseChestCanUseElement(GameElements element);
  static bool IsPowerfulHitType(HitType hitType);
  static bool IsInfiniteItem(GameItem item);

  /// Lives in a layer of a cell, rather than being its tile.
  static bool IsGridElement(GameElements element);
  /// The layer for levels that give the kind none.
  static int32_t GetElementLayer(GameElements element);
  static int32_t GetElementMaxHp(GameElements element);
  static int32_t GetElementDefaultHp(GameElements element);
  /// The player may swap it.
  static bool CanExchange(GameElements element);
  /// Takes part in a reshuffle.
  static bool CanResort(GameElements element);
  /// While an eat of it is queued at a cell, further hits there are swallowed.
  static bool OnlyProcessOnce(GameElements element);
  static bool CanBeCollectTarget(GameElements element);
  static CollectEffectType GetCollectEffectType(GameElements element);
  /// The weight of a piece in the choice of a hint.
  static int32_t GetHelpPriority(GameElements element);
  /// The hit that a special piece deals.
  static HitType GetHitType(GameElements element);
  /// The size of a kind that spans several cells, at 100 to a cell. Zero for the rest, and for a lamp socket, which
  /// knows its own.
  static Vec3 GetFlyBombTargetScale(GameElements element);

  /// Seconds from the start of an eat to its effect.
  static float GetEatEffectDelay(GameElements special, int32_t hp);
  /// Seconds that the eat of one hit lasts. Needs the loaded `MatchConfig`.
  static float GetEatDuration(GameElements element, int32_t hp);

  /// The nearest of the eight directions by signs alone; `EDir_LeftUp` from a cell to itself.
  static TDirection GetDirFromPos(Position from, Position to);

  // These three read the board of the running level.

  /// How much the element attracts a flying bomb.
  static int32_t GetFlyBombScore(GameElements element, TBlockColor color, int32_t hp);
  /// The same, asked of a given board, which may play without a level.
  static int32_t GetFlyBombScore(const GameArea& board, GameElements element, TBlockColor color, int32_t hp);
  /// Whether a match may leave its special piece in this cell.
  static bool CanGenBomb(int32_t x, int32_t y);
  static bool CanGenBomb(const GameArea& board, int32_t x, int32_t y);
  /// The piece that a booster puts on the board. The direction of a line piece costs a draw of the board's stream.
  static GameElements GetItemToGameElements(GameItem item);

  // Names of content; empty where there is nothing to show or play. They follow the player's art set and sound set,
  // which are read on every call.

  /// The base name, from which most other names are made.
  static std::string GetElementStr(GameElements element);
  /// The colour as the player sees it: the second art set paints the pieces differently.
  static std::string GetTBlockColorStr(TBlockColor color);
  /// What stands for the colour in the names of the second art set's package effects.
  static std::string GetBlockBUserColorStr(TBlockColor color);
  static std::string GetElementImgStr(GameElements element, TBlockColor color, int32_t hp);
  static std::string GetCollectIcon(GameElements element, TBlockColor color);
  static std::string GetElementPrefabName(GameElements element);
  static std::string GetElementAtlas(GameElements element);
  static std::string GetIdleAnima(GameElements element, int32_t hp);
  static std::string GetEatAnimStr(GameElements special, int32_t hp);
  static std::string GetEatEffectStr(GameElements special, TBlockColor color, int32_t hp);
  static std::string GetEatAudioStr(GameElements special, int32_t hp);
  static std::string GetGenSpecialAudioStr(GameElements special);

  static std::string GetPurchasedItemImgWithBg(GameItem booster);
  static std::string GetPurchasedItemImg(GameItem item);
  static std::string GetInfiniteItemImgStr(GameItem item);
  /// The board sprite of a piece that comes with extra steps.
  static std::string GetItemImgStr(GameItem item, bool isHor);
};

}  // namespace lh
