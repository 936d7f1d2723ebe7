/*
 * Compares the names that GameUitil composes for pictures, icons, effects, sounds, templates and
 * atlases with tables of expected ones. A row gives a kind, a colour and hit points with the name
 * in the usual art set and, where it differs, in the second. ExpectNames starts the app once for
 * either set and runs the whole table against it. The last test needs no table: it goes through
 * the kinds and looks for patterns left unfilled.
 */
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using enum GameElements;
using Color = TBlockColor;

// A row with one name expects it in both sets, because second starts as a copy of usual. Members
// are initialised in the order of their declaration, so usual has to stay above second.
struct NameCase {
  GameElements kind;
  Color color;
  int hp;
  std::string usual;
  std::string second = usual;
};

class ElementNamesTest : public FrameworkTest {
 protected:
  /// As a player who has the second art set and the new sounds, or as one who has neither.
  void UseSecondSets(bool second) {
    // The choice is stored before StartApp, which builds the app with it. Both branches assign a
    // skin, so a call with false also undoes an earlier call with true.
    m_changeBuild = [second](BuildSettings& build) { build.Skin = second ? &AppSkin::Skin1() : &AppSkin::Starloft(); };
    StartApp();
    App::ABUser = 1;
  }

  // Takes a plain function pointer, so a function with other parameters is wrapped in a lambda
  // without captures. The app is started per set and not per row, as the rows only read names.
  void ExpectNames(std::string (*name)(GameElements, Color, int), const std::vector<NameCase>& cases) {
    for (const bool second : {false, true}) {
      UseSecondSets(second);
      for (const NameCase& row : cases) {
        EXPECT_EQ(name(row.kind, row.color, row.hp), second ? row.second : row.usual) << EnumName(row.kind);
      }
    }
  }
};

TEST_F(ElementNamesTest, Pictures) {
  // The number in a name is not always the hit points: Rope has rope2 at 2 but rope10 at 3. A
  // coloured Stone carries both, so Yellow at 2 gives package2_color4. An empty name means that
  // there is no picture, as for a Virus at 0.
  const std::vector<NameCase> cases = {
      {Block, Color::None, 1, ""},
      {Block, Color::Purple, 1, "item1", "item1_b"},
      {Stone, Color::Red, 0, ""},
      {Stone, Color::None, 2, "package2"},
      {Stone, Color::Yellow, 2, "package2_color4", "package2_color4_b"},
      {Virus, Color::None, 3, "penguin3"},
      {Virus, Color::None, 0, ""},
      {Rope, Color::None, 2, "rope2"},
      {Rope, Color::None, 3, "rope10"},
      {Gloves, Color::None, 1, "glovesleft1"},
      {SafeBox, Color::None, 1, "co_safebox"},
      {XBomb, Color::None, 1, ""},
      {Hat, Color::Red, 0, "papercrane_bottle"},
  };
  ExpectNames(GameUitil::GetElementImgStr, cases);
}

// The same call is made three times with equal arguments; only the state of the running level
// changes the answer, and unloading the level takes the doubled picture away.
TEST_F(ElementNamesTest, TheFlyingBombIsDoubledOnlyWhileSuchALevelRuns) {
  GameLogic level;
  EXPECT_EQ(GameUitil::GetElementImgStr(FlyBomb, Color::None, 1), "bomb_fly");
  level.IsUsingDoubleFly = true;
  EXPECT_EQ(GameUitil::GetElementImgStr(FlyBomb, Color::None, 1), "bomb_fly2");
  level.UnloadGame();
  EXPECT_EQ(GameUitil::GetElementImgStr(FlyBomb, Color::None, 1), "bomb_fly");
}

TEST_F(ElementNamesTest, TargetIcons) {
  // Without a colour the bottle has one general icon, and with one it has a numbered picture: Pink
  // gives colorbottle3.
  const std::vector<NameCase> cases = {
      {Block, Color::Green, 1, "co_item2", "co_item2_b"},
      {ColorBottle, Color::None, 1, "co_colorbottle", "co_colorbottle_b"},
      {ColorBottle, Color::Pink, 1, "colorbottle3", "colorbottle3_b"},
      {Ice, Color::None, 1, "co_icecube"},
      {Cage, Color::None, 1, "chain"},
  };
  ExpectNames([](GameElements kind, Color color, int) { return GameUitil::GetCollectIcon(kind, color); }, cases);
}

TEST_F(ElementNamesTest, EatEffects) {
  // The word for a colour depends on the art set: Red becomes Orange in the second, and the purple
  // bottle's effect ends in "red". At 0 hit points a Stone has an effect only if it has a colour.
  const std::vector<NameCase> cases = {
      {Block, Color::Red, 1, "Effect_RedOut", "Effect_OrangeOut"},
      {Block, Color::Super, 1, "Effect_SpecialOut"},
      {Block, Color::None, 1, ""},
      {Stone, Color::None, 0, ""},
      {Stone, Color::None, 1, "Effect_Package1"},
      {Stone, Color::Red, 0, "Effect_Package_color5_0", "Effect_Package_colorOrange_0"},
      {ColorBottle, Color::Purple, 1, "Effect_BottleEatpurple", "Effect_BottleEatred"},
      {HardMachine, Color::None, 0, "Effect_HardMachine1"},
      {Rainbow, Color::Red, 1, ""},
  };
  ExpectNames(GameUitil::GetEatEffectStr, cases);
}

TEST_F(ElementNamesTest, Sounds) {
  // Silence is an empty name, and it can hold for one set only: an IceBox at 2 is silent in the
  // usual set and has a sound in the second. Cake has its own sounds at 0 and 1, while 4 gives
  // sound_cake2.
  const std::vector<NameCase> eats = {
      {Block, Color::None, 1, "sound_palette", "sound_eatblock"},
      {Cake, Color::None, 0, "sound_cake0", "sound_cake2"},
      {Cake, Color::None, 1, "sound_cake1"},
      {Cake, Color::None, 4, "sound_cake2"},
      {IceBox, Color::None, 2, "", "sound_icebox_hpdown1"},
      {IceBox, Color::None, 5, ""},
      {Cage, Color::None, 1, "sound_chain"},
      {Bubble, Color::None, 1, "sound_"},
  };
  ExpectNames([](GameElements kind, Color, int hp) { return GameUitil::GetEatAudioStr(kind, hp); }, eats);
  ExpectNames(
      [](GameElements kind, Color, int) { return GameUitil::GetGenSpecialAudioStr(kind); },
      {{Bomb, Color::None, 1, "sound_genspecial", "sound_genbomb"}, {XBomb, Color::None, 1, "sound_genspecial"}});
}

TEST_F(ElementNamesTest, TemplatesAndAtlases) {
  const std::vector<NameCase> cases = {
      {Palette, Color::None, 1, "PalettePrefab", "PalettePrefab_b"},
      {Stone, Color::None, 1, "GridPrefab"},
      {Chess, Color::None, 1, "Block"},
  };
  ExpectNames([](GameElements kind, Color, int) { return GameUitil::GetElementPrefabName(kind); }, cases);
  // These run after the table, so the app still has the second set that ExpectNames used last.
  EXPECT_EQ(GameUitil::GetElementAtlas(Chess), "element_common");
  EXPECT_EQ(GameUitil::GetElementAtlas(Supply), "element_robot");
  EXPECT_EQ(GameUitil::GetElementAtlas(ColorMachine), "element_colormachine");
}

TEST_F(ElementNamesTest, EveryPatternCanBeFilledIn) {
  // The kinds come from the enum itself, so a new one is covered without a new row.
  for (const bool second : {false, true}) {
    UseSecondSets(second);
    for (const GameElements kind : EnumValues<GameElements>()) {
      // One case without a colour and one with, since the two can lead to different patterns.
      for (const Color color : {Color::None, Color::Blue}) {
        for (int hp = 0; hp <= GameUitil::GetElementMaxHp(kind); ++hp) {
          // The names are joined so that one search covers them; on a failure the joined text is
          // printed and shows which pattern kept its brace or blank.
          const std::string names = GameUitil::GetElementImgStr(kind, color, hp) +
                                    GameUitil::GetCollectIcon(kind, color) + GameUitil::GetElementPrefabName(kind) +
                                    GameUitil::GetIdleAnima(kind, hp) + GameUitil::GetEatAnimStr(kind, hp) +
                                    GameUitil::GetEatEffectStr(kind, color, hp) + GameUitil::GetEatAudioStr(kind, hp);
          EXPECT_EQ(names.find_first_of("{} "), std::string::npos) << names;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lh
