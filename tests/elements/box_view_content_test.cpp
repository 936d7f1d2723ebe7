/*
 * Boots the framework, loads the element and effect bundles, and checks obstacle views against
 * that content. The tests on what a view shows first put a record on the board held by the
 * fixture's m_logic, then create and refresh a view at the same cell and ask which named parts are
 * active. The record has to be in place before the refresh, since the refresh itself is given no
 * more than a kind, a colour and a number. The remaining tests need no records: they look up
 * parts, clips, sprites, effects and sounds by name.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/game_area.h"
#include "elements/layer_item.h"
#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/audio/sound.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Kind = GameElements;
using Color = TBlockColor;

/// The views of the tape, the basket and crucible, the chocolates, the colour machine, the cups box, the explode box
/// and the four-colour flower, on their baked templates: what their rules and views ask of the content.
class BoxViewContentTest : public FrameworkTest {
 protected:
  // Boot comes before the bundles are loaded. No level is started in these tests, so the logic's
  // pool and grid panel are given plain nodes by hand.
  BoxViewContentTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    m_logic.m_capsPool = Node::Create("Caps");
    m_logic.m_gridPanel = Node::Create("Grid");
  }
  // Unloads in the destructor's body, while m_logic is still whole and the framework of the base
  // class is still up; members and base are torn down after it.
  ~BoxViewContentTest() override { m_logic.UnloadGame(); }

  /// The view of the kind at the cell, drawn once as the board's redraw draws it.
  std::unique_ptr<LayerItem> Drawn(Kind kind, Position cell) {
    // The same colour and the same 1 are passed for every kind, so what differs between two
    // drawings comes from the record at the cell. The cups box below is drawn with 1 and still
    // shows five cups, because its record says 5.
    std::unique_ptr<LayerItem> view = LayerItem::CreateLayer(kind, cell);
    view->SetPosition(cell.x, cell.y);
    view->RefreshGraphics(kind, Color::None, 1);
    return view;
  }

  // A part that cannot be found counts as not shown. An empty answer therefore does not tell
  // hidden parts from absent ones; the presence of parts is checked in the template test.
  static bool Shown(const LayerItem& view, const std::string& part) {
    const Ref<Node> node = AppExtensions::FindTransform(view.item, part);
    return node && node->IsActiveSelf();
  }

  /// The names of the parts shown, of those named prefix + first to prefix + last.
  static std::vector<int> ShownOf(const LayerItem& view, const std::string& prefix, int first, int last) {
    // Returns the numbers rather than the full names, in rising order and with both ends included,
    // so the result can be compared with a plain list. Prefix "Leaf" with 2 and 4 asks for Leaf2,
    // Leaf3 and Leaf4.
    std::vector<int> shown;
    for (int k = first; k <= last; ++k) {
      if (Shown(view, prefix + std::to_string(k))) {
        shown.push_back(k);
      }
    }
    return shown;
  }

  // The board belongs to this fixture's m_logic, and gtest builds a new fixture for each test, so
  // records added by one test are not seen by another.
  GameArea& Board() { return *m_logic.gameArea; }

  // The lookups go by type as well as by name: an effect passes if a Template bears the name, a
  // sound if a Sound does.
  static bool HasSprite(const std::string& name) { return GameBundleManager::GetSprite(name) != nullptr; }
  static bool HasEffect(const std::string& name) { return Assets::TryFind<Template>(name) != nullptr; }
  static bool HasSound(const std::string& name) { return Assets::TryFind<Sound>(name) != nullptr; }

  GameLogic m_logic;
};

TEST_F(BoxViewContentTest, EachTemplateHasThePartsAndClipsItsViewDrives) {
  // One row per kind. An empty player means that the clips are played by the view's root item;
  // otherwise it names the part that holds the clip player, such as "Ani" for the colour machine.
  // The parts may be given as a bare name or as a path, as with the crucible's lights.
  const struct {
    Kind kind;
    std::string player;
    std::vector<std::string> parts;
    std::vector<std::string> clips;
  } views[] = {
      {Kind::BandTape,
       "",
       {"Hp0", "LengthIcon", "LengthGroup", "Under", "UnderBg", "UnderMask"},
       {"AniBandTape_Down", "AniBandTape_Left"}},
      {Kind::BlueBasket,
       "",
       {"SpriteHp0", "SpriteHp1", "SpriteHp2", "SpriteHp3", "Icon"},
       {"Ani_BlueBasket2", "Ani_BlueBasket3", "Ani_BlueBasket4_2", "Ani_BlueBasket2_5", "Ani_BlueBasket3_5",
        "Ani_BlueBasket4_5"}},
      {Kind::Crucible,
       "",
       {"Light/Lightyellow01", "Light/Lightyellow02", "Light/Lightyellow03"},
       {"Ani_Potcondition01", "Ani_Potcondition02", "Ani_Potcondition03", "Ani_Potcondition04"}},
      {Kind::ChocolateBig, "", {}, {"Chocolate_Open1", "Chocolate_Open2", "Chocolate_Open3", "Chocolate_Open4"}},
      {Kind::ChocolateMedium, "", {"SpriteBg"}, {}},
      {Kind::ColorMachine, "Ani", {"Flower1", "Flower2", "Flower3", "Flower4"}, {"Ani_ColorMachine"}},
      {Kind::CupsBox, "SpriteBG", {"SpriteHp1", "SpriteHp7", "SpriteHp14"}, {"Ani_CupsBoxHit"}},
      {Kind::ExplodeBox, "", {"ColorAnim1", "ColorAnim8"}, {"Ani_ExplodeBox", "Ani_ExplodeBox_BombBefore"}},
      {Kind::FourFlower, "Ani", {"Flower1", "Flower2", "Flower3", "Flower4"}, {"Labihe_fankui", "Labihe_xiaoshi"}},
  };
  for (const auto& [kind, player, parts, clips] : views) {
    SCOPED_TRACE(GameUitil::GetElementPrefabName(kind));
    // The view is created but not refreshed, so no record has to stand at the cell, and the cell
    // itself has no bearing on the result.
    const std::unique_ptr<LayerItem> view = LayerItem::CreateLayer(kind, {3, 4});
    ASSERT_TRUE(view->item);
    EXPECT_EQ(view->GetLayerType(), LayerItem::GetLayerType(kind));
    for (const std::string& part : parts) {
      EXPECT_TRUE(AppExtensions::FindTransform(view->item, part)) << part;
    }
    // Picks the node whose clip player is asked: the root for an empty player, else the named
    // part.
    const Ref<Node> holder = player.empty() ? view->item : AppExtensions::FindTransform(view->item, player);
    ASSERT_TRUE(holder);
    const Ref<ClipPlayer> clipPlayer = holder->Get<ClipPlayer>();
    for (const std::string& clip : clips) {
      // The player is demanded inside the loop so that a kind with no clips listed, like the
      // medium chocolate, may do without one.
      ASSERT_TRUE(clipPlayer);
      EXPECT_GT(clipPlayer->Length(clip), 0) << clip;
    }
  }
  // Every flare fires by a clip of its own.
  const std::unique_ptr<LayerItem> box = LayerItem::CreateLayer(Kind::ExplodeBox, {3, 4});
  // The table above looks for the first and the last flare; here all eight, ColorAnim1 to
  // ColorAnim8, must be present and have the candle clip on their own player.
  for (int flare = 1; flare <= 8; ++flare) {
    const Ref<Node> part = AppExtensions::FindTransform(box->item, "ColorAnim" + std::to_string(flare));
    ASSERT_TRUE(part);
    EXPECT_GT(part->Get<ClipPlayer>()->Length("Ani_ExplodeBox_Candle"), 0) << flare;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// What each view shows of the hits its obstacle has left, on a board that holds the obstacles' records.
TEST_F(BoxViewContentTest, EachViewShowsTheHitsLeft) {
  // The cups that remain are those with the highest numbers: of 14 cups with 5 hits left, the
  // first one shown is 14 - 5 + 1 = 10.
  CupsBox& cups = Board().CupsBoxs.cupsBoxs.Add();
  cups.point = {0, 0};
  cups.hp = 5;
  EXPECT_EQ(ShownOf(*Drawn(Kind::CupsBox, {0, 0}), "SpriteHp", 1, 14), (std::vector<int>{10, 11, 12, 13, 14}));

  ColorMachine& machine = Board().ColorMachines.colorMachines.Add();
  machine.point = {2, 0};
  // The colours and the hits are matched by index, and a flower is hidden once its colour has been
  // hit. Hits at indices 1 and 3 hide Flower2 and Flower4, which leaves 1 and 3.
  machine.runColors = {Color::Red, Color::Green, Color::Pink, Color::Yellow};
  machine.hits = {false, true, false, true};
  const std::unique_ptr<LayerItem> machineView = Drawn(Kind::ColorMachine, {2, 0});
  EXPECT_EQ(ShownOf(*machineView, "Flower", 1, 4), (std::vector<int>{1, 3}));
  // Flower1 takes the first colour of runColors, Red, and the sprite's name ends in that colour's
  // number, 5.
  EXPECT_EQ(AppExtensions::FindComponent<SpriteRenderer>(machineView->item, "Flower1")->GetSprite(),
            GameBundleManager::GetSprite("colormachine5"));

  // Baskets are kept by cell, so the key made from the cell and the point inside the record must
  // name the same place.
  BlueBasket& basket = Board().BlueBaskets.Set(Position::ToInt(4, 0));
  basket.point = {4, 0};
  basket.hp = 2;
  EXPECT_EQ(ShownOf(*Drawn(Kind::BlueBasket, {4, 0}), "SpriteHp", 0, 3), std::vector<int>{1});
  // The basket is a reference to the board's own record, so the change is seen by the next
  // drawing. Closing outranks the hit points: hp is still 2, yet the picture moves from SpriteHp1
  // to SpriteHp3.
  basket.IsClose = true;
  EXPECT_EQ(ShownOf(*Drawn(Kind::BlueBasket, {4, 0}), "SpriteHp", 0, 3), std::vector<int>{3});

  Crucible& crucible = Board().Crucibles.Set(Position::ToInt(5, 0));
  crucible.position = {5, 0};
  crucible.hp = 2;
  // One light is on for each hit left, counted from the first: hp 2 lights 1 and 2.
  EXPECT_EQ(ShownOf(*Drawn(Kind::Crucible, {5, 0}), "Lightyellow0", 1, 3), (std::vector<int>{1, 2}));
  // Once closed, the crucible shows its lid and no light, although its hp is still 2.
  crucible.IsClose = true;
  const std::unique_ptr<LayerItem> closed = Drawn(Kind::Crucible, {5, 0});
  EXPECT_TRUE(ShownOf(*closed, "Lightyellow0", 1, 3).empty());
  EXPECT_TRUE(Shown(*closed, "Lid"));

  // A stage of three colours gives the flower three petals; the collected one is gone from the bed.
  FourFlower& flower = Board().FourFlowers.fourFlowers.Add();
  flower.point = {6, 0};
  // Petals follow the entries of hitColors, where true means collected. Green is the second entry,
  // so Flower2 is hidden, and Flower4 stays hidden because there is no fourth colour.
  flower.hitColors[Color::Purple] = false;
  flower.hitColors[Color::Green] = true;
  flower.hitColors[Color::Pink] = false;
  EXPECT_EQ(ShownOf(*Drawn(Kind::FourFlower, {6, 0}), "Flower", 1, 4), (std::vector<int>{1, 3}));
  EXPECT_TRUE(TakeErrors().empty());
}

// The tape's free end lies as many cells from its roll as it still covers, with a stretch on each cell between, and
// the whole is turned the way the tape runs; a tape running left is mirrored so as not to lie upside down.
TEST_F(BoxViewContentTest, ATapeLiesAlongItsCellsTheWayItRuns) {
  // The stretches are numbered from 2 up to the covered length: a length of 3 shows Leaf2 and
  // Leaf3, a length of 2 shows Leaf2, and a length of 1 shows none.
  BandTape& tape = Board().BandTapes.bandTypes.Add();
  tape.point = {5, 2};
  tape.coverLength = 3;
  tape.growDir = TDirection::EDir_Left;
  const std::unique_ptr<LayerItem> view = Drawn(Kind::BandTape, {5, 2});
  EXPECT_EQ(ShownOf(*view, "Leaf", 2, 4), (std::vector<int>{2, 3}));
  const Ref<Node> end = AppExtensions::FindTransform(view->item, "LengthGroup");
  // Three covered cells at 1.1 units a cell put the free end at 3.3.
  EXPECT_FLOAT_EQ(end->LocalPosition().x, 3.3f);
  // The mirroring sits on the free end's y scale, while the turn sits on Under: 180 degrees for
  // left and 90 for up. The upright tape below keeps a scale of 1.
  EXPECT_FLOAT_EQ(end->LocalScale().y, -1);
  EXPECT_FLOAT_EQ(AppExtensions::FindTransform(view->item, "Under")->LocalAngles().z, 180);

  // Refreshes the view already drawn instead of making a new one, so the refresh must also hide
  // Leaf3, which the longer tape had shown.
  tape.coverLength = 2;
  view->RefreshGraphics(Kind::BandTape, Color::None, 1);
  EXPECT_EQ(ShownOf(*view, "Leaf", 2, 4), std::vector<int>{2});

  BandTape& upright = Board().BandTapes.bandTypes.Add();
  upright.point = {0, 4};
  upright.coverLength = 1;
  upright.growDir = TDirection::EDir_Up;
  const std::unique_ptr<LayerItem> shortTape = Drawn(Kind::BandTape, {0, 4});
  EXPECT_TRUE(ShownOf(*shortTape, "Leaf", 2, 4).empty());
  EXPECT_FLOAT_EQ(AppExtensions::FindTransform(shortTape->item, "Under")->LocalAngles().z, 90);
  EXPECT_FLOAT_EQ(AppExtensions::FindTransform(shortTape->item, "LengthGroup")->LocalScale().y, 1);
}

TEST_F(BoxViewContentTest, EveryPictureEffectAndSoundTheirStatesNameIsInTheContent) {
  // The lists start with names written out here and grow by names built from colours and names
  // that GameUitil returns, so a change to its naming is checked against the content too.
  std::vector<std::string> sprites = {"basket_1",     "basket_1_b",      "basket_hp1_b",
                                      "basket_hp2_b", "co_explodebox_b", "co_chocolatesmall"};
  std::vector<std::string> effects = {"Effect_BandTape",         "Effect_BandTape1", "Effect_Colormachine",
                                      "Effect_CupsBoxCollect",   "Effect_CupsBox",   "Effect_ExplodeBox1",
                                      "Effect_ExplodeBox_Bomb",  "Effect_Flower",    "Effect_ChocolateMedium1",
                                      "Effect_ChocolateMedium2", "Effect_Obelisk"};
  std::vector<std::string> sounds = {"sound_bandtape_break",
                                     "sound_bluebasket_hit",
                                     "sound_bluebasket_hit2",
                                     "sound_bluebasket_hit3",
                                     "sound_bluebasket_drop",
                                     "sound_bluebasket_close",
                                     "sound_guo",
                                     "sound_appearSteamed",
                                     "sound_colormachineeat",
                                     "sound_cupsbox",
                                     "sound_package",
                                     "sound_explorebox_hit",
                                     "sound_explorebox_break",
                                     "sound_fourflowereat",
                                     "sound_fourflowerhpdown",
                                     "sound_fruitbox_hit",
                                     "sound_chocolatepack_eat"};
  const Color kColours[] = {Color::Purple, Color::Green, Color::Pink, Color::Yellow, Color::Red, Color::Blue};
  for (const Color color : kColours) {
    const std::string c = std::to_string(static_cast<int>(color));
    // Each colour adds four sprites, a plain one and a "_b" one for both prefixes. Red, number 5,
    // gives colormachine5, colormachine5_b, flower5 and flower5_b.
    for (const std::string prefix : {"colormachine", "flower"}) {
      sprites.push_back(prefix + c);
      sprites.push_back(prefix + c + "_b");
    }
    // The colour machine's bulbs pop by the colour's number, or the second set's code for it.
    effects.push_back("Effect_Colormachine" + c);
    effects.push_back("Effect_Colormachine" + GameUitil::GetBlockBUserColorStr(color));
  }
  for (const Kind kind : {Kind::BandTape, Kind::BlueBasket, Kind::Crucible, Kind::ColorMachine, Kind::CupsBox,
                          Kind::ExplodeBox, Kind::FourFlower, Kind::ChocolateSmall}) {
    sprites.push_back(GameUitil::GetCollectIcon(kind, Color::None));
  }
  // The range starts at 0 and is the same for all three sizes, so it takes in states for which a
  // kind has no sound. Those return an empty name and are left out.
  for (int hp = 0; hp <= 4; ++hp) {
    for (const Kind kind : {Kind::ChocolateBig, Kind::ChocolateMedium, Kind::ChocolateSmall}) {
      if (const std::string sound = GameUitil::GetEatAudioStr(kind, hp); !sound.empty()) {
        sounds.push_back(sound);
      }
    }
  }
  for (int hp = 1; hp <= 4; ++hp) {
    sprites.push_back(GameUitil::GetElementImgStr(Kind::ChocolateBig, Color::None, hp));
  }
  for (int hp = 1; hp <= 2; ++hp) {
    sprites.push_back(GameUitil::GetElementImgStr(Kind::ChocolateMedium, Color::None, hp));
    sprites.push_back(GameUitil::GetElementImgStr(Kind::ChocolateSmall, Color::None, hp));
    effects.push_back(GameUitil::GetEatEffectStr(Kind::ChocolateSmall, Color::None, hp));
  }
  // EXPECT rather than ASSERT, with the name in the message, so that one run lists all the missing
  // names.
  for (const std::string& sprite : sprites) {
    EXPECT_TRUE(HasSprite(sprite)) << sprite;
  }
  for (const std::string& effect : effects) {
    EXPECT_TRUE(HasEffect(effect)) << effect;
  }
  for (const std::string& sound : sounds) {
    EXPECT_TRUE(HasSound(sound)) << sound;
  }
  EXPECT_TRUE(Assets::TryFind<Template>("ExplodeBoxPrefab_b"));
  // Takes whatever errors the lookups raised and drops them; this test is judged by the
  // expectations above alone.
  TakeErrors();
}

}  // namespace
}  // namespace lh
