// The names of the animations and visual effects of the elements.

#include "stage/game_uitil.h"
#include "stage/rules/name_pattern.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;

// Chooses the names of idle animations, eating animations and eating effects from three rule
// tables. Each method hands its table, the element's state and a fallback name to `NameBy`, which
// also fills in the placeholders. The tables depend on row order: a narrower condition stands
// before the general row of its kind.
constexpr Rule<NamePattern> kIdleAnimations[] = {
    {LineHorizontal, kAlways, "BombhorizontalIdle"},
    {LineVertical, kAlways, "BombverticalIdle"},
    {Bomb, kAlways, "BombbigIdle"},
    {Rainbow, kAlways, "RainbowIdle"},
    {FlyBomb, kAlways, "Bomb_flyIdel"},
    {Virus, kAlways, "Penguin_Idle{hp}"},
};

// A row of its own, whatever its name, keeps a kind from the "EatAnim" fallback. `FillColorBottle`
// leaves it only at 2 hit points.
constexpr Rule<NamePattern> kEatAnimations[] = {
    {Hat, kAlways, "HatDoor"},
    {ColorBottle, kAlways, "BottleEat"},
    {IceCage, kAlways, "IceCage"},
    {UnderCreamCan, HpIs(1), "CreamCanOil"},
    {UnderCreamCan, kAlways, "CreamCanOpen"},
    {Incense, kAlways, ""},
    {Cake, kAlways, ""},
    {Virus, kAlways, ""},
    {Wall, kAlways, ""},
    {Nut, kAlways, ""},
    {Pumpkin, kAlways, ""},
    {Gloves, kAlways, ""},
    {FillColorBottle, HpIs(2), ""},
};

// Both bounds are 0, so this matches exactly no hit points left, and only without a colour.
constexpr When kColorlessAndSpent = {.minHp = 0, .maxHp = 0, .onlyColorless = true};

// A stone passes three rows in turn: colourless and spent, colourless, then coloured. A colourless
// one at 2 gives Effect_Package2. `HardMachine` counts one up, so at 0 it asks for number 1.
constexpr Rule<NamePattern> kEatEffects[] = {
    {LineHorizontal, kAlways, "EatEffect_LineBomb"},
    {LineVertical, kAlways, "EatEffect_LineBomb"},
    {Bomb, kAlways, "EatEffect_Bomb"},
    {FlyBomb, kAlways, "Effect_FlyBomb_Start"},
    {Stone, kColorlessAndSpent, ""},
    {Stone, kColorless, "Effect_Package{hp}"},
    {Stone, kAlways, "Effect_Package_color{code}_{hp}"},
    {Cage, kAlways, "Effect_Chain{hp}"},
    {Ice, kAlways, "Effect_Icecube"},
    {Incense, kAlways, "Effect_Cookie{hp}"},
    {Cake, kAlways, "Effect_Cake{hp}"},
    {Link, kAlways, "Effect_Button_line{hp}"},
    {Foam, kAlways, "Effect_BubbleEat{hp}"},
    {Cream, kAlways, "Effect_SoapEat"},
    {HardIce, kAlways, "Effect_Hardice{hp}"},
    {Rope, kAlways, "Effect_RopeEat{hp}"},
    {UnderCream, kAlways, "Effect_UnderCream"},
    {ColorBottle, kAlways, "Effect_BottleEat{word}"},
    {IceCage, kAlways, "Effect_IceCage{hp}"},
    {Virus, HpBelow(2), "Effect_PenguinHide"},
    {Virus, kAlways, "Effect_Penguin{hp}"},
    {Wall, kAlways, "Effect_Wall{hp}"},
    {UnderCreamCan, HpIs(1), "Effect_CanOil"},
    {SpBox, kAlways, "Effect_SPbox{hp}"},
    {ChocolateSmall, kAlways, "Effect_ChocolateSmall{hp}"},
    {GlassBox, kAlways, "Effect_Pudding{hp}"},
    {Nut, kAlways, "Effect_Nut{hp}"},
    {HardMachine, kAlways, "Effect_HardMachine{hp+1}"},
    {CandyBox, kAlways, "Effect_Cake1"},
    {HardTiles, kAlways, "Effect_Tiles"},
    {FillColorBottle, kColorless, ""},
    {FillColorBottle, kAlways, "Effect_FillColorBottleExplode{color}"},
    {Pumpkin, HpIs(2), "Effect_Doubaocondition02"},
};

NamePattern PieceEffect(TBlockColor color) {
  if (color == TBlockColor::Super) {
    return "Effect_SpecialOut";
  }
  // Relies on the enum's order: a new colour needs to lie between Purple and Blue to get this
  // effect.
  return color >= TBlockColor::Purple && color <= TBlockColor::Blue ? "Effect_{Word}Out" : "";
}

}  // namespace

std::string GameUitil::GetIdleAnima(GameElements element, int32_t hp) {
  // No colour is passed, so a pattern in this table cannot depend on one.
  return NameBy(kIdleAnimations, {.element = element, .hp = hp}, "");
}

std::string GameUitil::GetEatAnimStr(GameElements special, int32_t hp) {
  // A can at 1 hit point plays CreamCanOil and at any other count CreamCanOpen, the same split
  // that `GetEatEffectDelay` uses.
  return NameBy(kEatAnimations, {.element = special, .hp = hp}, "EatAnim");
}

std::string GameUitil::GetEatEffectStr(GameElements special, TBlockColor color, int32_t hp) {
  // `Block` has no row in the table, so its effect comes wholly from the fallback; a row added for
  // it would override `PieceEffect`.
  return NameBy(kEatEffects, {special, color, hp}, special == Block ? PieceEffect(color) : "");
}

}  // namespace lh
