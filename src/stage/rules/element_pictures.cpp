// The names of the sprites, templates and atlases of the elements.

#include "level/game_logic.h"
#include "platform/core/text.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"
#include "stage/rules/name_pattern.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;

// Turns an element, with its colour and hit points, into the names of its sprite, collect icon,
// template and atlas. The base names here are the common stock: pictures append hit points to
// them, and patterns insert them through {base}. Special cases are settled first, then a table
// row, then a general fallback, so most kinds need few entries. Changing a base name therefore
// changes sprites and icons together, but neither templates nor atlases. Kinds may share one, as
// `FruitBox` and `Fridge` do.
constexpr Entry<GameElements, NamePattern> kBaseNames[] = {
    {Block, "item"},
    {LineHorizontal, "bomb_horizontal"},
    {LineVertical, "bomb_vertical"},
    {Bomb, "bomb_big"},
    {XBomb, "xbomb"},
    {Rainbow, "rainbow"},
    {FlyBomb, "bomb_fly"},
    {Stone, "package"},
    {Cage, "chain"},
    {Ice, "icecube"},
    {Incense, "cookie"},
    {Hat, "papercrane_bottle"},
    {NoteBook, "notebook"},
    {Carpet, "carpet"},
    {Cake, "cake"},
    {Link, "button"},
    {Foam, "bubble"},
    {Cream, "soap"},
    {Duck, "duck"},
    {Machine, "washingmachine1"},
    {HardIce, "hardice"},
    {Palette, "palette"},
    {Rope, "rope"},
    {SupriseChest, "suprise_chest"},
    {Frame, "painting"},
    {FourFlower, "fourflower"},
    {UnderCream, "undercream"},
    {ColorBottle, "colorbottle"},
    {Obelisk, "obelisk"},
    {SafeBox, "safebox"},
    {Curtain, "curtain_middle_3"},
    {Floor, "robot_straightline1"},
    {Robot, "robot"},
    {Supply, "robot_destination"},
    {IceCage, "icecage"},
    {Virus, "penguin"},
    {Wall, "wall"},
    {Fruit, "fruit"},
    {JuiceBox, "juicebox"},
    {Susliks, "susliks"},
    {SnowMaker, "snowmaker"},
    {Candle, "candle"},
    {UnderCreamCan, "paintcan"},
    {GrowGrass, "growgrass"},
    {SpBox, "spbox"},
    {ChocolateBig, "chocolatebig"},
    {ChocolateMedium, "chocolatemedium"},
    {ChocolateSmall, "chocolatesmall"},
    {GlassBox, "glassbox"},
    {Nut, "nut"},
    {Reward, "reward"},
    {ColorMachine, "colormachine"},
    {HardMachine, "hardmachine"},
    {IceBox, "icebox"},
    {FruitBox, "fruitbox"},
    {ScrollPainting, "scrollpainting"},
    {BlueBasket, "basket"},
    {BandTape, "tapeline_1"},
    {Fridge, "fruitbox"},
    {Flower, "fourflower"},
    {ExplodeBox, "explodebox"},
    {LampSocket, "dzhb_dz"},
    {CandyBox, "candybox"},
    {HardTiles, "tiles"},
    {FillColorBottle, "fillcolorbottle"},
    {CupsBox, "cupsbox"},
    {Chess, "chess"},
    {Crucible, "crucible"},
    {Pumpkin, "pumpkin"},
    {Gloves, "gloves"},
    {Pudding, "pudding"},
};

// The members default to a literal and not to null, because the methods below turn them into
// `std::string`, which cannot be built from a null pointer.
struct ColorNames {
  const char* word = "";
  const char* secondArtWord = "";
  const char* secondArtCode = "";
};

// The second art's words differ from the enum's names: Green is "blue" there and Blue is "pink".
// The codes are text and not all digits, as Red's shows, so they must not be parsed as numbers.
constexpr Entry<TBlockColor, ColorNames> kColors[] = {
    {TBlockColor::Purple, {"purple", "red", "5"}},   {TBlockColor::Green, {"green", "blue", "6"}},
    {TBlockColor::Pink, {"pink", "yellow", "4"}},    {TBlockColor::Yellow, {"yellow", "green", "2"}},
    {TBlockColor::Red, {"red", "orange", "Orange"}}, {TBlockColor::Blue, {"blue", "pink", "3"}},
    {TBlockColor::Super, {"super", "super", ""}},
};

/// Kinds with a picture for each hit point, and none when no hit point is left.
constexpr GameElements kPicturedByHp[] = {
    Cage,  Ice,          Incense,         Cake,           Link,     Foam, HardIce, IceCage, Virus, Wall, Susliks,
    SpBox, ChocolateBig, ChocolateMedium, ChocolateSmall, GlassBox, Nut,  Reward};

// Reached only by kinds outside `kPicturedByHp`; a row for one of those would be ignored.
// Conditions stand before the general row of their kind. A rope at 2 gives rope2, but from 3
// upwards rope10. Gloves below 2 give glovesleft1, and at 2 gloves2. Rows without {hp}, such as
// that of `UnderCreamCan`, show one picture at any hit points.
constexpr Rule<NamePattern> kPictures[] = {
    {Block, kColorless, ""},
    {Block, kAlways, "item{color}{_b}"},
    {XBomb, kAlways, ""},
    {Stone, HpBelow(1), ""},
    {Stone, kColorless, "package{hp}"},
    {Stone, kAlways, "package{hp}_color{color}{_b}"},
    {Rope, HpBelow(3), "rope{hp}"},
    {Rope, kAlways, "rope10"},
    {ColorBottle, kColorless, "co_colorbottle"},
    {ColorBottle, kAlways, "colorbottle{color}{_b}"},
    {FourFlower, kAlways, "co_{base}"},
    {SafeBox, kAlways, "co_{base}"},
    {ColorMachine, kAlways, "co_{base}"},
    {SnowMaker, kAlways, "snowmaker0"},
    {UnderCreamCan, kAlways, "paintcan_open"},
    {HardMachine, HpBelow(1), ""},
    {HardMachine, kAlways, "hardmachine_{hp}"},
    {IceBox, kAlways, "icebox4_1"},
    {FruitBox, kAlways, "fruitbox_5"},
    {Fridge, kAlways, "fruitbox_5"},
    {ScrollPainting, kAlways, "drawingbox0"},
    {Flower, kAlways, "co_icecage"},
    {ExplodeBox, kAlways, "marroon"},
    {CandyBox, kAlways, "candybox{hp}"},
    {FillColorBottle, kColorless, "fillcolorbottle"},
    {FillColorBottle, kAlways, "fillcolorbottle{color}"},
    {Gloves, HpBelow(2), "glovesleft1"},
    {Gloves, kAlways, "gloves{hp}"},
};

/// Kinds whose target icon is "co_" and their base name.
constexpr GameElements kPlainIcons[] = {
    Ice,         Incense,        NoteBook,   Carpet,          Cake,    Link,           Foam,      Cream,   Duck,
    HardIce,     Frame,          UnderCream, Obelisk,         SafeBox, Robot,          IceCage,   Virus,   Wall,
    Fruit,       JuiceBox,       Susliks,    SnowMaker,       Candle,  ChocolateSmall, GlassBox,  Nut,     Reward,
    HardMachine, ScrollPainting, BandTape,   FillColorBottle, CupsBox, Chess,          HardTiles, Pumpkin, Gloves,
    Pudding};

// These kinds have an icon that "co_" and the base name would not give, or one that depends on
// colour. All coloured stones share a single icon, whatever their colour. A row here wins over
// membership in `kPlainIcons`, which only picks the fallback.
constexpr Rule<NamePattern> kIcons[] = {
    {Block, kAlways, "co_item{color}{_b}"},
    {Stone, kColorless, "co_package"},
    {Stone, kAlways, "co_package_color"},
    {Hat, kAlways, "co_bird"},
    {Palette, kAlways, "co_palette{_b}"},
    {FourFlower, kColorless, "co_fourflower"},
    {FourFlower, kAlways, "flower{color}"},
    {ColorBottle, kColorless, "co_colorbottle{_b}"},
    {ColorBottle, kAlways, "colorbottle{color}{_b}"},
    {ColorMachine, kColorless, "co_colormachine"},
    {ColorMachine, kAlways, "colormachine{color}"},
    {ExplodeBox, kAlways, "co_explodebox{_b}"},
    {LampSocket, kAlways, "co_lampsocket"},
    {CandyBox, kAlways, "co_candy"},
};

// A kind needs a row only when the general template does not serve it. `FruitBox` and `Fridge`
// share a base name but have separate templates.
constexpr Entry<GameElements, NamePattern> kTemplates[] = {
    {Block, "Block"},
    {LineHorizontal, "Bombhorizontal"},
    {LineVertical, "Bombvertical"},
    {Bomb, "Bombbig"},
    {Rainbow, "RainbowPrefab"},
    {FlyBomb, "Bomb_plane"},
    {Hat, "HatPrefab"},
    {Carpet, "CarpetPrefab"},
    {Link, "LinkPrefab"},
    {Foam, "FoamPrefab"},
    {Duck, "DuckPrefab"},
    {Machine, "MachinePrefab"},
    {Palette, "PalettePrefab{_b}"},
    {Rope, "RopePrefab"},
    {SupriseChest, "SupriseChestPrefab"},
    {Frame, "PaintingPrefab"},
    {FourFlower, "FourFlowerPrefab"},
    {Obelisk, "ObeliskPrefab"},
    {SafeBox, "SafeboxPrefab"},
    {Curtain, "CurtainPrefab"},
    {Floor, "FloorPrefab"},
    {Robot, "RobotPrefab"},
    {Supply, "SupplyPrefab"},
    {IceCage, "IceCagePrefab"},
    {Virus, "VirusPrefab"},
    {Wall, "WallPrefab"},
    {JuiceBox, "JuiceBoxPrefab"},
    {Susliks, "SusliksPrefab"},
    {SnowMaker, "SnowMakerPrefab"},
    {Candle, "CandlePrefab"},
    {UnderCreamCan, "UnderCreamCanPrefab"},
    {GrowGrass, "GrowGrassPrefab"},
    {ChocolateBig, "ChocolateBigPrefab"},
    {ChocolateMedium, "ChocolateMediumPrefab"},
    {GlassBox, "GlassBoxPrefab"},
    {Reward, "Reward"},
    {ColorMachine, "ColorMachinePrefab"},
    {HardMachine, "HardMachinePrefab"},
    {IceBox, "IceBoxPrefab"},
    {FruitBox, "FruitBoxPrefab"},
    {ScrollPainting, "ScrollPaintingPrefab"},
    {BlueBasket, "BlueBasketPrefab"},
    {BandTape, "BandTapePrefab"},
    {Fridge, "FridgePrefab"},
    {Flower, "FlowerPrefab"},
    {ExplodeBox, "ExplodeBoxPrefab{_b}"},
    {LampSocket, "LampSocketPrefab"},
    {CandyBox, "CandyBoxPrefab"},
    {HardTiles, "TilePrefab"},
    {FillColorBottle, "FillColorBottlePrefab"},
    {CupsBox, "CupsBoxPrefab"},
    {Crucible, "CruciblePrefab"},
    {Pumpkin, "PumpkinPrefab"},
    {Gloves, "GlovesPrefab"},
};

// Checked before `kAtlasHosts`, so a kind listed here ignores a host given there.
constexpr GameElements kInCommonAtlas[] = {
    Block, LineHorizontal, LineVertical, Bomb,    XBomb, Rainbow, FlyBomb, Ice,    Incense,
    Cake,  HardIce,        SupriseChest, IceCage, Fruit, Candle,  Nut,     Reward, Chess};

/// Kinds whose pictures lie in the atlas of another kind.
constexpr Entry<GameElements, GameElements> kAtlasHosts[] = {
    {Duck, Foam},    {UnderCreamCan, UnderCream},     {Floor, Robot},
    {Supply, Robot}, {ChocolateMedium, ChocolateBig}, {ChocolateSmall, ChocolateBig},
};

}  // namespace

std::string GameUitil::GetElementStr(GameElements element) {
  return std::string(Lookup(kBaseNames, element));
}

// The word follows the player's art set, so the same colour may give two different words. Code
// that needs a fixed identity for a colour should compare the enum.
std::string GameUitil::GetTBlockColorStr(TBlockColor color) {
  const ColorNames names = Lookup(kColors, color);
  return GlobalVars::IsBlockBUser() ? names.secondArtWord : names.word;
}

std::string GameUitil::GetBlockBUserColorStr(TBlockColor color) {
  // Does not ask which art set is in use; the second set's code is returned for every player.
  return Lookup(kColors, color).secondArtCode;
}

std::string GameUitil::GetElementImgStr(GameElements element, TBlockColor color, int32_t hp) {
  // The instance is tested first because pictures may be asked for while no level runs; the plain
  // bomb_fly is the result then.
  if (element == FlyBomb && GameLogic::Instance && GameLogic::Instance->IsUsingDoubleFly) {
    return "bomb_fly2";
  }
  // Must precede the table lookup, whose fallback is the bare base name without a number.
  if (IsIn(element, kPicturedByHp)) {
    // The number has no upper limit, so each hit point count that a level can give needs a sprite:
    // Cake at 3 asks for cake3.
    return hp < 1 ? "" : GetElementStr(element) + std::to_string(hp);
  }
  // A kind without a row shows its base name whatever its colour and hit points, as Duck gives
  // duck.
  return NameBy(kPictures, {element, color, hp}, "{base}");
}

std::string GameUitil::GetCollectIcon(GameElements element, TBlockColor color) {
  // Ice gives co_icecube, being a plain icon, while Cage is in neither list and gives chain. Hit
  // points are not passed, so no icon can depend on them.
  return NameBy(kIcons, {element, color}, IsIn(element, kPlainIcons) ? "co_{base}" : "{base}");
}

std::string GameUitil::GetElementPrefabName(GameElements element) {
  // The fallback splits on whether the kind is a grid element. The name found is still a pattern,
  // since some templates have a variant for the second art, and only the element is supplied to
  // fill it.
  return FillIn(Lookup(kTemplates, element, IsGridElement(element) ? "GridPrefab" : "Block"), {element});
}

std::string GameUitil::GetElementAtlas(GameElements element) {
  if (IsIn(element, kInCommonAtlas)) {
    return "element_common";
  }
  // The atlas takes its name from the enumerator and not from the base name: Foam's sprites are
  // called bubble but lie in element_foam. Renaming an enumerator would thus point to another
  // atlas. A kind without a host stands for itself, and hosts are followed one step only: Duck
  // leads to Foam, and `ChocolateSmall` to element_chocolatebig.
  return "element_" + ToLower(EnumName(Lookup(kAtlasHosts, element, element)));
}

}  // namespace lh
