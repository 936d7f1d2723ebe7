// The colour bottle, the filling jar, the candy box, the gloves and the gift box on their baked content: the parts
// and clips that their tiles drive, and every effect, flight and sound that their names compose.

#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/audio/sound.h"
#include "resources/agile/agile_db.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

// Builds single tiles without a running level and looks them up in the loaded bundles, so a part,
// clip or effect that the code names but the content lacks fails here.
class BottleTilesContentTest : public FrameworkTest {
 protected:
  BottleTilesContentTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    // No level is started, so the node for the caps is made by hand.
    m_logic.m_capsPool = Node::Create("Caps");
  }
  // Runs while m_logic and the booted framework still exist, since members and the base class are
  // destroyed only after this body.
  ~BottleTilesContentTest() override { m_logic.UnloadGame(); }

  // The hit points are written after SetElement and the sprite is refreshed last, so the tile
  // looks as it should at the given hp. The gloves depend on this, as their twine shows at 3 only.
  static std::unique_ptr<GameBlock> TileOf(E element, int hp) {
    auto tile = std::make_unique<GameBlock>();
    tile->MakeFree();
    tile->MakeActive();
    tile->SetElement(element, true);
    tile->hp = hp;
    tile->RefreshBlockSprite();
    return tile;
  }

  // A part that is not found counts as not shown. A false answer therefore does not prove that the
  // part exists; the test of parts and clips below checks the names.
  static bool Shown(const GameBlock& tile, const std::string& part) {
    const Ref<Node> node = AppExtensions::FindTransform(tile.m_blockTransform, part);
    return node && node->IsActiveSelf();
  }

  GameLogic m_logic;
};

TEST_F(BottleTilesContentTest, EachTemplateHasThePartsAndClipsThatItsTileDrives) {
  // An empty clip list means that the tile is not asked for an animation at all, as with
  // FillColorBottle.
  const struct {
    E element;
    std::vector<std::string> parts;
    std::vector<std::string> clips;
  } tiles[] = {
      {E::CandyBox, {"Open", "Close"}, {"CandyBox_Show", "CandyBox_Close"}},
      {E::Gloves,
       {"glovesleft1", "glovesright1", "glovesleft2", "glovesright2", "ropepart1", "ropepart2", "ropepart3"},
       {"Glove"}},
      {E::FillColorBottle, {"pink", "Mask"}, {}},
      {E::ColorBottle, {"Icon"}, {"BottleEat", "BottleChangecolor"}},
  };
  for (const auto& [element, parts, clips] : tiles) {
    SCOPED_TRACE(GameUitil::GetElementPrefabName(element));
    const auto tile = TileOf(element, 1);
    // Stops the test here, because the next line reads the node's name through this reference.
    ASSERT_TRUE(tile->m_blockTransform);
    EXPECT_EQ(tile->m_blockTransform->Name(), GameUitil::GetElementPrefabName(element));
    for (const std::string& part : parts) {
      EXPECT_TRUE(AppExtensions::FindTransform(tile->m_blockTransform, part)) << part;
    }
    for (const std::string& clip : clips) {
      ASSERT_TRUE(tile->m_animation);
      // A length above 0 shows that the clip exists under this name and has something to play.
      EXPECT_GT(tile->m_animation->Length(clip), 0) << clip;
    }
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BottleTilesContentTest, TheCandyBoxClipsSwapItsLidAndItsOpenTin) {
  const auto box = TileOf(E::CandyBox, 2);
  EXPECT_TRUE(Shown(*box, "Close"));
  EXPECT_FALSE(Shown(*box, "Open"));
  // Hit points and clip are set together: 1 goes with the open tin, 2 with the lid. The clips run
  // one after the other on the same box, so the second has to undo what the first switched.
  box->hp = 1;
  box->PlayAnimation("CandyBox_Show");
  // Gives the clip time to reach the point where it switches the parts.
  RunSeconds(0.5f);
  EXPECT_TRUE(Shown(*box, "Open"));
  EXPECT_FALSE(Shown(*box, "Close"));
  box->hp = 2;
  box->PlayAnimation("CandyBox_Close");
  RunSeconds(0.5f);
  EXPECT_TRUE(Shown(*box, "Close"));
  EXPECT_FALSE(Shown(*box, "Open"));
}

TEST_F(BottleTilesContentTest, OnlyTheWholeBundleOfGlovesIsTied) {
  for (const int hp : {1, 2, 3}) {
    SCOPED_TRACE(hp);
    const auto gloves = TileOf(E::Gloves, hp);
    for (const char* twine : {"ropepart1", "ropepart2", "ropepart3"}) {
      // At 3 hit points the three pieces of twine must show; at 1 and 2 none of them may.
      EXPECT_EQ(Shown(*gloves, twine), hp == 3) << twine;
    }
  }
}

TEST_F(BottleTilesContentTest, EveryEffectFlightAndSoundThatTheirNamesComposeIsInTheContent) {
  // These names are fixed; the loops below add those that are composed from a colour or from hit
  // points.
  std::vector<std::string> effects = {"Effect_FillColorBottle", "Effect_SPboxItem", "Effect_SPbox1Magic"};
  std::vector<std::string> flights = {"SpBox_Magic_Fly", "SpBox_ShowBomb", "FillColorBottle_Color"};
  // The colour words of both art sets.
  for (const char* word : {"purple", "green", "pink", "yellow", "red", "blue", "orange"}) {
    // One word yields three names: "red" gives Effect_BottleEatred, Effect_ItemChangered and
    // ColorBottle_Fly_red.
    effects.push_back(std::string("Effect_BottleEat") + word);
    effects.push_back(std::string("Effect_ItemChange") + word);
    flights.push_back(std::string("ColorBottle_Fly_") + word);
  }
  // The names are asked of GetEatEffectStr rather than spelled out, so the check follows a change
  // of its pattern. The numbers 1 to 6 are cast to colours.
  for (int color = 1; color <= 6; ++color) {
    effects.push_back(GameUitil::GetEatEffectStr(E::FillColorBottle, static_cast<C>(color), 1));
  }
  // Starts at 1 and includes the maximum, so the effect of the full box is looked up too.
  for (int hp = 1; hp <= GameUitil::GetElementMaxHp(E::SpBox); ++hp) {
    effects.push_back(GameUitil::GetEatEffectStr(E::SpBox, C::None, hp));
  }
  for (const std::string& effect : effects) {
    EXPECT_TRUE(Assets::TryFind<Template>(effect)) << effect;
  }
  for (const std::string& flight : flights) {
    // Flights are entries of the AgileDB, not assets, hence the separate list and lookup.
    EXPECT_TRUE(AgileDB::Instance()->Contains(flight)) << flight;
  }
  for (const char* sound : {"sound_spbox", "sound_colorbottle_fly", "sound_colorbottle_eatblock"}) {
    EXPECT_TRUE(Assets::TryFind<Sound>(sound)) << sound;
  }
  // The gift box's spark is turned towards its cell by its "Empty".
  if (const auto magic = Assets::TryFind<Template>("Effect_SPbox1Magic")) {
    EXPECT_TRUE(magic->Instantiate()->Find("Empty"));
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace lh
