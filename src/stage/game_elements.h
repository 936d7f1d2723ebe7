#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// What occupies a layer of a cell, or is counted, generated or collected. Level files store the values, so the order
/// must not change. `Max` is the number of kinds.
LH_ENUM(GameElements, None, Block, LineHorizontal, LineVertical, Bomb, XBomb, Rainbow, FlyBomb, Stone, Cage, Ice,
        Incense, Hat, NoteBook, Bubble, Carpet, Cake, Link, Foam, Cream, Duck, Machine, HardIce, Palette, Rope,
        SupriseChest, Frame, FourFlower, UnderCream, ColorBottle, Obelisk, SafeBox, Curtain, Floor, Robot, Supply,
        IceCage, Virus, Wall, FruitExit, Fruit, JuiceBox, Susliks, SnowMaker, Candle, UnderCreamCan, GrowGrass, SpBox,
        ChocolateBig, ChocolateMedium, ChocolateSmall, GlassBox, Nut, Reward, ColorMachine, HardMachine, IceBox,
        FruitBox, ScrollPainting, BlueBasket, BandTape, Fridge, Flower, ExplodeBox, LampSocket, CandyBox, HardTiles,
        FillColorBottle, CupsBox, Chess, Crucible, Pumpkin, Gloves, Pudding, Max);

}  // namespace lh
