// The names of the sounds of the elements.

#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"
#include "stage/rules/name_pattern.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;

/// One name serves both sound sets.
struct Sounds {
  // Must stay declared before `oldSet`, whose default initializer reads it.
  NamePattern newSet;
  // A row that gives one name gets it here too: `{"sound_line"}` answers with "sound_line" in
  // either set. A row whose sets differ has to spell out both names.
  NamePattern oldSet = newSet;
};

// Decide scans from the top and stops at the first row that fits, so a kind's HP rows must precede
// its `kAlways` row, which would otherwise hide them. Stone at 1 HP gets "sound_packageeat" in the
// new set; at 3 HP it falls through to "sound_packagehpdown". In the old set both give
// "sound_package".
constexpr Rule<Sounds> kEatSounds[] = {
    {Block, kAlways, {"sound_eatblock", "sound_palette"}},
    {LineHorizontal, kAlways, {"sound_line"}},
    {LineVertical, kAlways, {"sound_line"}},
    {Stone, HpIs(1), {"sound_packageeat", "sound_package"}},
    {Stone, kAlways, {"sound_packagehpdown", "sound_package"}},
    {Incense, kAlways, {"sound_incense"}},
    {Cake, HpBelow(1), {"sound_cake2", "sound_cake{hp}"}},
    {Cake, HpIs(1), {"sound_cake1"}},
    {Cake, kAlways, {"sound_cake2"}},
    {Link, kAlways, {"sound_link"}},
    {Cream, kAlways, {"sound_eatcream"}},
    {Duck, kAlways, {"sound_appearduck", "sound_duckmove"}},
    {HardIce, kAlways, {"sound_hardice"}},
    {Rope, kAlways, {"sound_eatrope"}},
    {Frame, HpIs(0), {"sound_painting", "sound_frame"}},
    {Frame, kAlways, {"sound_frame"}},
    {FourFlower, HpIs(0), {"sound_fourflowereat", ""}},
    {FourFlower, kAlways, {"sound_fourflowerhpdown", "sound_palette"}},
    {UnderCream, kAlways, {"sound_eatundercream", "sound_eatcream"}},
    {Obelisk, HpIs(0), {"sound_obeliskeat", "sound_obelisk"}},
    {Obelisk, kAlways, {"sound_obelisk"}},
    {SafeBox, HpIs(1), {"sound_safeboxopen"}},
    {SafeBox, kAlways, {"sound_safeboxeat", "sound_safeboxopen"}},
    {BlueBasket, kAlways, {"sound_safeboxopen"}},
    {Curtain, kAlways, {"sound_curtainopen"}},
    {Robot, kAlways, {"sound_robot", ""}},
    {Virus, HpIs(1), {"sound_viruseat", "sound_viruhit"}},
    {Virus, kAlways, {"sound_virushpdown", "sound_viruhit"}},
    {Wall, HpIs(1), {"sound_wall"}},
    {Wall, kAlways, {"sound_wall1", "sound_wall"}},
    {Fruit, kAlways, {"sound_fruit"}},
    {Chess, kAlways, {"sound_fruit"}},
    {UnderCreamCan, HpIs(1), {"sound_undercreamcaneat", "sound_undercreamgrow"}},
    {UnderCreamCan, kAlways, {"sound_undercreamcanhpdown", "sound_undercreamgrow"}},
    {GrowGrass, HpIs(1), {"sound_growgrass_eat", ""}},
    {GrowGrass, kAlways, {"sound_growgrass_grow", ""}},
    {SpBox, HpIs(1), {"sound_spbox", ""}},
    {SpBox, kAlways, {"sound_chocolateline_eat", ""}},
    {ChocolateBig, HpIs(0), {"sound_chocolate_jump", ""}},
    {ChocolateBig, HpIs(1), {"sound_chocolatebox_eat", ""}},
    {ChocolateBig, HpIs(2), {"sound_chocolatebag_eat", ""}},
    {ChocolateBig, HpIs(3), {"sound_chocolateline_eat", ""}},
    {ChocolateBig, kAlways, {""}},
    {ChocolateMedium, kAlways, {"sound_chocolatepack_eat", ""}},
    {ChocolateSmall, HpIs(1), {"sound_chocolate_eat", ""}},
    {ChocolateSmall, kAlways, {"sound_chocolatepack_eat", ""}},
    {GlassBox, HpIs(0), {"sound_glassbox_collect", ""}},
    {GlassBox, kAlways, {"sound_glassbox_eat", ""}},
    {ColorMachine, HpIs(2), {"sound_colormachinehpdown", ""}},
    {ColorMachine, kAlways, {"sound_colormachineeat", ""}},
    {IceBox, HpIs(1), {"sound_icebox_eat", ""}},
    {IceBox, HpIs(2), {"sound_icebox_hpdown1", ""}},
    {IceBox, HpIs(3), {"sound_icebox_hpdown", ""}},
    {IceBox, HpIs(4), {"sound_chocolateline_eat", ""}},
    {IceBox, kAlways, {""}},
    {Flower, kAlways, {"sound_palette"}},
    {Pumpkin, HpIs(1), {"sound_baozi"}},
    {Pumpkin, kAlways, {""}},
    {ColorBottle, kAlways, {""}},
    {Candle, kAlways, {""}},
    {BandTape, kAlways, {""}},
    {LampSocket, kAlways, {""}},
    {CandyBox, kAlways, {""}},
    {FillColorBottle, kAlways, {""}},
    {Crucible, kAlways, {""}},
    {Gloves, kAlways, {""}},
};

// Serves twice: as the one creation sound of the old set, and in the new set as the fallback for a
// kind without a row of its own.
constexpr NamePattern kPlainCreation = "sound_genspecial";

// Read only for players with the new sounds. These names are returned as written, without passing
// through FillIn, so a blank in braces would stay in the result.
constexpr Entry<GameElements, NamePattern> kNewCreationSounds[] = {
    {LineHorizontal, "sound_genrocket"}, {LineVertical, "sound_genrocket"}, {Bomb, "sound_genbomb"},
    {Rainbow, "sound_genrainbow"},       {FlyBomb, "sound_genflybomb"},
};

}  // namespace

// Picks the pair of names by kind and HP, then the set, and fills the blanks last. The colour is
// passed as None because no rule in the table looks at it. A kind without a row falls back to
// "sound_" plus its base name, in both sets.
std::string GameUitil::GetEatAudioStr(GameElements special, int32_t hp) {
  const Sounds sounds = Decide(kEatSounds, special, TBlockColor::None, hp, {"sound_{base}"});
  // HP is needed a second time here, since a chosen name may itself hold `{hp}`: Cake at 0 HP in
  // the old set takes "sound_cake{hp}" and becomes "sound_cake0".
  return FillIn(GlobalVars::IsNewSoundBUser() ? sounds.newSet : sounds.oldSet, {.element = special, .hp = hp});
}

// The old set ignores the kind altogether. In the new set both line kinds share "sound_genrocket",
// and XBomb, which has no row, gets the plain sound.
std::string GameUitil::GetGenSpecialAudioStr(GameElements special) {
  return std::string(GlobalVars::IsNewSoundBUser() ? Lookup(kNewCreationSounds, special, kPlainCreation)
                                                   : kPlainCreation);
}

}  // namespace lh
