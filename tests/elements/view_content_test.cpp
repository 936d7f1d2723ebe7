/*
 * Checks obstacle views one at a time: first that the sprites, effects, sounds, templates, parts
 * and clips they ask for exist, then that what a view shows follows the state it is given. The
 * fixture loads the bundles and owns a level controller; a test adds a record to that controller's
 * board, creates a view of the same kind on the same cell, and calls RefreshGraphics. The view is
 * handed only a kind and a cell, so the record reaches it through the board. A test changes the
 * record, refreshes again, lets RunGame play out the tweens, and reads the nodes by name. Checks
 * made before RunGame cover what a refresh does at once, so the order of these steps is part of
 * what is tested.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/game_area.h"
#include "elements/layer_item.h"
#include "elements/views/block_views.h"
#include "elements/views/glass_box_view.h"
#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/audio/sound.h"
#include "platform/render/particles.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Kind = GameElements;

/// The views of the duck, the robot, the supply station and the glass box, on their baked templates, with a level
/// controller but no board: what they show of themselves.
class ViewContentTest : public FrameworkTest {
 protected:
  // m_logic is already constructed when this body runs, since members come before the
  // constructor's body. Boot comes before the bundles, and the bundles must be loaded before a
  // test calls View, which builds on their templates.
  ViewContentTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    m_logic.m_capsPool = Node::Create("Caps");
    m_logic.m_gridPanel = Node::Create("Grid");
  }
  // Unloads while m_logic and the framework base are both still alive: the member is destroyed
  // after this body, and the base after the member.
  ~ViewContentTest() override { m_logic.UnloadGame(); }

  // The cell is fixed at {3, 4}, so a test that adds a record to the board gives it the same
  // point. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value; a view without an item is therefore still returned, and callers that need the item must
  // test it themselves.
  static std::unique_ptr<LayerItem> View(Kind kind) {
    std::unique_ptr<LayerItem> view = LayerItem::CreateLayer(kind, {3, 4});
    EXPECT_TRUE(view->item) << GameUitil::GetElementPrefabName(kind);
    return view;
  }

  // The name may be a path through the children, such as "OutGroup/16". Callers that dereference
  // the result rely on the part being there.
  static Ref<Node> Part(const LayerItem& view, const std::string& name) {
    return AppExtensions::FindTransform(view.item, name);
  }

  // Reads the node's own switch, not its parents', so a part under a hidden parent can still count
  // as shown. A missing part counts as not shown, so a false result does not tell a hidden part
  // from a misspelt name.
  static bool Shown(const LayerItem& view, const std::string& name) {
    const Ref<Node> part = Part(view, name);
    return part && part->IsActiveSelf();
  }

  /// Frames with the game clock running, as the game ticks it.
  static void RunGame(float seconds) {
    // Runs whole frames until the sum reaches the time asked for, so it ends on or just past it:
    // half a second takes about 30 frames. Zero runs none.
    for (float run = 0; run < seconds; run += kFrame) {
      // The clock moves first, so that the timers and then the frame both work with the new time.
      Timer::Advance(kFrame);
      Timer::Update();
      RunFrames(1);
    }
  }

  // The step of RunGame in seconds, 60 to the second.
  static constexpr float kFrame = 1.0f / 60;
  // Tests add their records to this controller's gameArea and keep the reference, so a later
  // change to the record is there for the view's next refresh.
  GameLogic m_logic;
};

// Asks the game's own naming functions for the names instead of listing them, so a changed naming
// rule is checked against the content too.
TEST_F(ViewContentTest, EveryNameTheseKindsComposeIsInTheContent) {
  // maxHp is the last hit point tried, included in the loop below; a kind that gains hit points
  // needs its number raised here to stay covered.
  const struct {
    Kind kind;
    int maxHp;
  } kinds[] = {{Kind::Duck, 1},    {Kind::Robot, 1},   {Kind::Supply, 1},  {Kind::GlassBox, 5},
               {Kind::SafeBox, 2}, {Kind::Susliks, 2}, {Kind::Candle, 4},  {Kind::Cage, 2},
               {Kind::Stone, 5},   {Kind::Wall, 3},    {Kind::IceCage, 2}, {Kind::Cream, 1}};
  for (const auto& [kind, maxHp] : kinds) {
    SCOPED_TRACE(GameUitil::GetElementPrefabName(kind));
    // A cell's own obstacle is drawn as a sprite of the board, without a template.
    if (!GameUitil::IsGridElement(kind)) {
      EXPECT_TRUE(Assets::TryFind<Template>(GameUitil::GetElementPrefabName(kind)));
    }
    EXPECT_TRUE(GameBundleManager::GetSprite(GameUitil::GetCollectIcon(kind, TBlockColor::None)));
    // Zero is included, so the glass box with its 5 is asked six times, for 0 to 5. An empty name
    // means that the kind has nothing to show or play at that point, and it is skipped.
    for (int hp = 0; hp <= maxHp; ++hp) {
      if (const std::string sprite = GameUitil::GetElementImgStr(kind, TBlockColor::None, hp); !sprite.empty()) {
        EXPECT_TRUE(GameBundleManager::GetSprite(sprite)) << sprite;
      }
      if (const std::string effect = GameUitil::GetEatEffectStr(kind, TBlockColor::None, hp); !effect.empty()) {
        EXPECT_TRUE(Assets::TryFind<Template>(effect)) << effect;
      }
      if (const std::string sound = GameUitil::GetEatAudioStr(kind, hp); !sound.empty()) {
        EXPECT_TRUE(Assets::TryFind<Sound>(sound)) << sound;
      }
    }
  }
  // These are given by name, not composed from a kind and its hit points as in the loop above.
  for (const char* effect : {"Effect_RobotHide", "Effect_RobotOn"}) {
    EXPECT_TRUE(Assets::TryFind<Template>(effect)) << effect;
  }
  // What a wall or an ice cage shows around the piece that it holds.
  for (const char* sprite : {"wall_lamp", "wall1_top", "wall3_top", "icecage1_back", "icecage2_back"}) {
    EXPECT_TRUE(GameBundleManager::GetSprite(sprite)) << sprite;
  }
  for (const char* effect : {"Effect_Tiles", "Effect_Package_color3_2", "Effect_Package_colorOrange_1"}) {
    EXPECT_TRUE(Assets::TryFind<Template>(effect)) << effect;
  }
  // The second art set's own palette.
  EXPECT_TRUE(Assets::TryFind<Template>("PalettePrefab_b"));
  EXPECT_TRUE(GameBundleManager::GetSprite("co_palette_b"));
  // A lookup may succeed and still leave an error behind, so the gathered errors are checked as
  // well at the end.
  EXPECT_TRUE(TakeErrors().empty());
}

// Ties the names used in code to the nodes and clips of the templates: renaming a part or clip on
// one side only fails here, with the kind in the trace.
TEST_F(ViewContentTest, EachTemplateHasThePartsAndClipsItsViewDrives) {
  const struct {
    Kind kind;
    // The path of the node that carries the clip player; empty means the view's own root node.
    std::string player;
    std::vector<std::string> parts;
    // May be empty, and then no player is required. The lamp socket has two rows because its clips
    // are spread over two players, on "Ani" and on "Hp2".
    std::vector<std::string> clips;
  } views[] = {
      {Kind::Duck,
       "",
       {"duck", "VFX", "duckbubble1", "duckbubble2", "duckbubble3", "Effect1", "Effect2", "Effect3"},
       {"DuckIdel", "DuckHide", "DuckShow"}},
      {Kind::Robot,
       "Ani",
       {"robot_top1", "robot_top4", "robot_top7", "robot_top10", "Power", "Power1", "Power4", "Effect_RobotOn1",
        "Effect_RobotOn4"},
       {"RobotOn", "RobotStop", "RobotHide", "RobotUptoRight", "RobotUptoLeft", "RobotRighttoDown", "RobotRighttoUp",
        "RobotDowntoRight", "RobotDowntoLeft", "RobotLefttoDown", "RobotLefttoUp"}},
      {Kind::Supply,
       "Ani",
       {"Icon", "PointLeft", "PointRight", "PointUp", "PointDown"},
       {"SupplyGlowShow", "SupplyGlowHide", "SupplyHide"}},
      {Kind::GlassBox, "", {"CollectItem", "CollectItem1", "OutGroup/2", "OutGroup/16", "Icon/2", "Icon/5"}, {}},
      {Kind::Flower, "", {"Hp1", "Hp2"}, {}},
      {Kind::SafeBox, "", {"Safebox_gold", "Safebox_close", "Safebox_open"}, {}},
      {Kind::Susliks, "", {"Ani", "Item", "Close", "Open", "particle"}, {}},
      {Kind::Candle, "", {"Ani", "Bg", "Fire1", "Fire2", "Fire3", "Effect_CandleIdle"}, {}},
      {Kind::GrowGrass, "", {"Hp0", "LengthGroup", "Leaf0", "Leaf13"}, {}},
      {Kind::SnowMaker, "Bg", {"Under", "Bg", "Snow", "Snow_mask2", "Snow_mask3"}, {"SnowMaker_Hide"}},
      {Kind::Palette,
       "Bg",
       {"Bg", "Color1", "Color5", "Color1/Effect_ColorShow", "Color5/Effect_ColorShow"},
       {"Palette_Shake"}},
      {Kind::LampSocket,
       "Ani",
       {"Horizontal", "Vertical", "Hp1", "Hp3", "Hp1/Hp_On", "Outline", "Outline_On"},
       {"Ani_LampSocket_DZ_On", "Ani_LampSocket_DZ_Break"}},
      {Kind::LampSocket, "Hp2", {}, {"Ani_LampSocket_On", "Ani_LampSocket_Break"}},
  };
  for (const auto& [kind, player, parts, clips] : views) {
    SCOPED_TRACE(GameUitil::GetElementPrefabName(kind));
    const auto view = View(kind);
    // Stops the test here, as the lines below dereference the item.
    ASSERT_TRUE(view->item);
    EXPECT_EQ(view->GetLayerType(), LayerItem::GetLayerType(kind));
    for (const std::string& part : parts) {
      EXPECT_TRUE(Part(*view, part)) << part;
    }
    // May come out empty, as a row without clips asks for no player. A row that names a player
    // needs that node to exist, because it is dereferenced at once.
    const Ref<ClipPlayer> clipPlayer =
        player.empty() ? view->item->Get<ClipPlayer>() : Part(*view, player)->Get<ClipPlayer>();
    for (const std::string& clip : clips) {
      // Inside the loop, so that only rows with clips demand a player; it ends the test before the
      // empty reference would be used.
      ASSERT_TRUE(clipPlayer);
      EXPECT_GT(clipPlayer->Length(clip), 0) << clip;
    }
  }
  // The robot carries the station's hiding as well, for the arrival.
  const auto robot = View(Kind::Robot);
  robot->PlayAnimation("RobotOn");
  EXPECT_TRUE(Part(*robot, "Ani")->Get<ClipPlayer>()->FindClip("SupplyHide"));
  EXPECT_TRUE(TakeErrors().empty());
}

// Both clips go through the same steps and differ only in how they end: showing up goes on into
// the idle, hiding does not.
TEST_F(ViewContentTest, TheDuckReturnsToIdleOnlyAfterShowingUp) {
  for (const std::string name : {"DuckHide", "DuckShow"}) {
    SCOPED_TRACE(name);
    const auto duck = View(Kind::Duck);
    bool finished = false;
    bool splashWhenFinished = false;
    // The splash is read inside the callback, because the frames that RunGame still runs
    // afterwards could change it.
    const float length = duck->PlayAnimation(name, [&] {
      finished = true;
      splashWhenFinished = Shown(*duck, "VFX");
    });
    EXPECT_GT(length, 0);
    EXPECT_TRUE(Shown(*duck, "VFX"));
    // Half the length and then a full one make one and a half: the callback must not have come by
    // the middle, and must have come by the end.
    RunGame(length * 0.5f);
    EXPECT_FALSE(finished);
    RunGame(length);
    EXPECT_TRUE(finished);
    // Showing up ends in the idle, whose splash is off; hiding leaves it to the next cell's view.
    EXPECT_EQ(splashWhenFinished, name == "DuckHide");
    EXPECT_EQ(duck->item->Get<ClipPlayer>()->IsPlaying("DuckIdel"), name == "DuckShow");
  }
}

// No road is added to the board, so the view has no direction to point in and plays its hiding in
// place of the glow.
TEST_F(ViewContentTest, AStationWithoutARoadOnlyHidesAndShowsNoArrow) {
  const auto supply = View(Kind::Supply);
  supply->RefreshGraphics(Kind::Supply, TBlockColor::None, 1);
  for (const char* arrow : {"PointLeft", "PointRight", "PointUp", "PointDown"}) {
    EXPECT_FALSE(Shown(*supply, arrow)) << arrow;
  }
  const Ref<ClipPlayer> player = Part(*supply, "Ani")->Get<ClipPlayer>();
  // The station plays SupplyHide here, yet the length returned is that of the clip asked for, so a
  // caller waits as long as it would for the glow.
  EXPECT_EQ(supply->PlayAnimation("SupplyGlowShow"), player->Length("SupplyGlowShow"));
  EXPECT_TRUE(player->IsPlaying("SupplyHide"));
  EXPECT_FALSE(player->IsPlaying("SupplyGlowShow"));
  // The first call lights the glow.
  EXPECT_TRUE(Part(*supply, "Icon")->Child(0)->IsActiveSelf());
}

// With 3 hit points panes 2 and 3 show and 4 and 5 do not; with 1 none shows. The same view climbs
// from 1 to 5, so a refresh must also bring panes back.
TEST_F(ViewContentTest, AGlassBoxShowsAPaneForEachHitPointAboveOne) {
  const auto box = View(Kind::GlassBox);
  for (int hp = 1; hp <= 5; ++hp) {
    SCOPED_TRACE(hp);
    box->RefreshGraphics(Kind::GlassBox, TBlockColor::None, hp);
    for (int pane = 2; pane <= 5; ++pane) {
      EXPECT_EQ(Shown(*box, "Icon/" + std::to_string(pane)), hp >= pane) << pane;
    }
    // Not a box that holds an item: none is on the board.
    EXPECT_FALSE(Shown(*box, "CollectItem"));
    EXPECT_FALSE(Shown(*box, "CollectItem1"));
  }
  // A hidden outline piece keeps its place in the block's drawing: it is shrunk away, not switched off.
  auto& glass = static_cast<LayerItemGlassBox&>(*box);
  // The piece's number is the name of its node under OutGroup, so 7 is "OutGroup/7".
  glass.SetAngleActive(7, false);
  EXPECT_TRUE(Shown(*box, "OutGroup/7"));
  EXPECT_EQ(Part(*box, "OutGroup/7")->LocalScale(), Vec3(0, 0, 0));
  glass.SetAngleActive(7, true);
  EXPECT_EQ(Part(*box, "OutGroup/7")->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(ViewContentTest, ASafeFirstDrawnOpenShowsSoAtOnce) {
  const auto open = View(Kind::SafeBox);
  // No frame runs between this refresh and the checks, so a first drawing that started the opening
  // tween would fail.
  open->RefreshGraphics(Kind::SafeBox, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*open, "Safebox_open"));
  EXPECT_FALSE(Shown(*open, "Safebox_close"));

  const auto shut = View(Kind::SafeBox);
  shut->RefreshGraphics(Kind::SafeBox, TBlockColor::None, 2);
  EXPECT_TRUE(Shown(*shut, "Safebox_close"));
  EXPECT_FALSE(Shown(*shut, "Safebox_open"));
  // Its last hit swings it open: the closed door goes once the tween has played.
  shut->RefreshGraphics(Kind::SafeBox, TBlockColor::None, 1);
  // One second is enough for the swing; the closed door is checked only after it.
  RunGame(1);
  EXPECT_FALSE(Shown(*shut, "Safebox_close"));
  EXPECT_TRUE(Shown(*shut, "Safebox_open"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, ACandleLightsAFlameAHitAndShowsTheRestAtOnce) {
  m_logic.m_gameFlow = TGameFlow::EGameState_Playing;
  const auto candle = View(Kind::Candle);
  // A flame burns once the hit points are down to its number: 4 lights none, 2 lights Fire2 and
  // Fire3, and 1 adds Fire1.
  candle->RefreshGraphics(Kind::Candle, TBlockColor::None, 4);
  for (const char* fire : {"Fire1", "Fire2", "Fire3"}) {
    EXPECT_FALSE(Shown(*candle, fire)) << fire;
  }
  // Two hits at once: the second flame kindles, and the third, finding it busy, shows with it.
  candle->RefreshGraphics(Kind::Candle, TBlockColor::None, 2);
  EXPECT_FALSE(Shown(*candle, "Fire1"));
  EXPECT_TRUE(Shown(*candle, "Fire2"));
  EXPECT_TRUE(Shown(*candle, "Fire3"));
  // Lets the second flame finish kindling, so that the last hit meets a view at rest.
  RunGame(1);
  // Spent: all three burn once the jump has landed; the jump is long enough for its landing.
  candle->RefreshGraphics(Kind::Candle, TBlockColor::None, 1);
  RunGame(1);
  for (const char* fire : {"Fire1", "Fire2", "Fire3"}) {
    EXPECT_TRUE(Shown(*candle, fire)) << fire;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// A cover of 3 takes leaves 0, 1 and 2. The first two stand at once, leaf 2 is the newest and
// comes with the unfurling, and leaf 3 lies beyond the vine.
TEST_F(ViewContentTest, AVineShowsItsLeavesAlongItsWayAndUnfurlsTheNewest) {
  GrowGrass& vine = m_logic.gameArea->GrowGrasses.growGrasses.Add();
  vine.point = {3, 4};
  vine.growDir = TDirection::EDir_Right;
  vine.coverLength = 3;
  const auto view = View(Kind::GrowGrass);
  view->RefreshGraphics(Kind::GrowGrass, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*view, "Leaf0"));
  EXPECT_TRUE(Shown(*view, "Leaf1"));
  EXPECT_FALSE(Shown(*view, "Leaf2"));
  EXPECT_FALSE(Shown(*view, "Leaf3"));
  EXPECT_FALSE(Shown(*view, "Hp0"));
  // Growing to the right turns the whole group of leaves by -90 degrees about z, so the leaves
  // themselves need no direction of their own.
  EXPECT_EQ(Part(*view, "LengthGroup")->LocalAngles().z, -90);
  // Half a second covers the unfurling of the newest leaf.
  RunGame(0.5f);
  EXPECT_TRUE(Shown(*view, "Leaf2"));
  // Cut back to nothing: only the root shows.
  vine.coverLength = 0;
  view->RefreshGraphics(Kind::GrowGrass, TBlockColor::None, 1);
  EXPECT_FALSE(Shown(*view, "Leaf0"));
  EXPECT_TRUE(Shown(*view, "Hp0"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, ASnowMakerGrowsItsHeapStageByStage) {
  SnowMaker& maker = m_logic.gameArea->SnowMakers.snowMakers.Add();
  maker.point = {3, 4};
  const auto view = View(Kind::SnowMaker);
  // Inactive nodes are searched too, so particles under a switched-off node are found and reported
  // by whether they play. A missing effect counts as not emitting.
  const auto emitting = [&](const char* effect) {
    const Ref<Node> flakes = Part(*view, effect);
    return flakes && flakes->GetBelow<Particles>(Inactive::Include) &&
           flakes->GetBelow<Particles>(Inactive::Include)->IsPlaying();
  };
  // The rows run in order on one view, each starting from what the last one left. The count goes
  // 1, 2 and back to 0, so the last row checks that the heap is cleared and both kinds of flakes
  // stop.
  const struct {
    int hitCount;
    bool snow, mask2, mask3, smallFlakes, bigFlakes;
  } stages[] = {
      {1, true, true, false, true, false},
      {2, true, true, false, false, true},
      {0, false, true, false, false, false},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.hitCount);
    maker.hitCount = stage.hitCount;
    view->RefreshGraphics(Kind::SnowMaker, TBlockColor::None, 1);
    RunGame(0.5f);
    EXPECT_EQ(Shown(*view, "Snow"), stage.snow);
    EXPECT_EQ(Shown(*view, "Snow_mask2"), stage.mask2);
    EXPECT_EQ(Shown(*view, "Snow_mask3"), stage.mask3);
    EXPECT_EQ(emitting("Effect_Snow2"), stage.smallFlakes);
    EXPECT_EQ(emitting("Effect_Snow3"), stage.bigFlakes);
  }
  // The third hit blows the heap away behind the other mask.
  maker.hitCount = 3;
  // Checked without running a frame: the refresh itself must swap the masks, before any tween has
  // moved.
  view->RefreshGraphics(Kind::SnowMaker, TBlockColor::None, 1);
  EXPECT_FALSE(Shown(*view, "Snow_mask2"));
  EXPECT_TRUE(Shown(*view, "Snow_mask3"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, APaletteFillsTheWellOfEachColourHitOnce) {
  Palette& palette = m_logic.gameArea->Palettes.palettes.Add();
  palette.point = {3, 4};
  // The list counts from 0 and the wells from 1, so entries 1 and 3 fill Color2 and Color4, and
  // entry 4, set further down, fills Color5.
  palette.hitColors = {false, true, false, true, false};
  const auto view = View(Kind::Palette);
  view->RefreshGraphics(Kind::Palette, TBlockColor::None, 1);
  for (int pot = 1; pot <= 5; ++pot) {
    EXPECT_EQ(Shown(*view, "Color" + std::to_string(pot)), pot == 2 || pot == 4) << pot;
  }
  // The first fills must have finished playing, or Color2 would still be busy below and could not
  // show that it is not played again.
  RunGame(1);
  // A later hit fills only its own well; the filled ones stay full and play nothing again.
  palette.hitColors[4] = true;
  view->RefreshGraphics(Kind::Palette, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*view, "Color5"));
  EXPECT_TRUE(Part(*view, "Color5")->Get<ClipPlayer>()->IsPlaying());
  EXPECT_FALSE(Part(*view, "Color2")->Get<ClipPlayer>()->IsPlaying());
  // A file with fewer colours than wells fills what it has.
  palette.hitColors = {true, true};
  view->RefreshGraphics(Kind::Palette, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*view, "Color1"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, TwoByTwoObstaclesShowTheirCountsAndStandOverTheirFourCells) {
  GameArea& board = *m_logic.gameArea;
  HardMachine& machine = board.HardMachines.hardMachines.Add();
  FruitBox& fruits = board.FruitBoxs.fruitBoxs.Add();
  Fridge& fridge = board.Fridges.fridges.Add();
  // All three records share one cell, so each view has to find its record by its own kind as well
  // as by the point.
  machine.point = fruits.point = fridge.point = {3, 4};
  // Returns the numbers of the shown parts from 1 to count, so one comparison catches both a
  // missing part and one too many.
  const auto shown = [&](const LayerItem& view, const char* prefix, int count) {
    std::vector<int> parts;
    for (int k = 1; k <= count; ++k) {
      if (Shown(view, prefix + std::to_string(k))) {
        parts.push_back(k);
      }
    }
    return parts;
  };

  const auto machineView = View(Kind::HardMachine);
  machine.hp = 3;
  // The 1 passed here is not what is drawn: the count comes from the record, whose hp of 3 shows
  // "hp3" alone.
  machineView->RefreshGraphics(Kind::HardMachine, TBlockColor::None, 1);
  EXPECT_EQ(shown(*machineView, "hp", 5), std::vector<int>{3});
  machineView->SetPosition(3, 4);
  const Vec3 middle = machineView->item->LocalPosition();
  // The view stands 55 to the right of and 55 below its own cell's position, the middle of the
  // block. The sign of y is turned because rows count downwards while the node's y points up.
  EXPECT_FLOAT_EQ(middle.x, GameLogic::GetXPos(3) + 55);
  EXPECT_FLOAT_EQ(middle.y, -(GameLogic::GetYPos(4) + 55));
  EXPECT_EQ(middle.z, 0);

  const auto fruitView = View(Kind::FruitBox);
  fruits.hp = 3;
  fruitView->RefreshGraphics(Kind::FruitBox, TBlockColor::None, 1);
  // The lowest numbers go first: with 3 of 5 left, 1 and 2 are gone.
  EXPECT_EQ(shown(*fruitView, "SpriteHp", 5), (std::vector<int>{3, 4, 5}));
  // The fruit box takes a number as the name and plays the clip one above it, FruitBox_4 for "3".
  // It returns 0, so a caller gets no time to wait for.
  EXPECT_EQ(fruitView->PlayAnimation("3"), 0);
  EXPECT_TRUE(fruitView->item->Get<ClipPlayer>()->IsPlaying("FruitBox_4"));

  fridge.hp = 2;
  const auto fridgeView = View(Kind::Fridge);
  fridgeView->RefreshGraphics(Kind::Fridge, TBlockColor::None, 1);
  // Two hit points leave six of the nine pieces, P4 to P9, and none are left at 0.
  EXPECT_EQ(shown(*fridgeView, "P", 9), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  fridge.hp = 0;
  fridgeView->RefreshGraphics(Kind::Fridge, TBlockColor::None, 1);
  EXPECT_TRUE(shown(*fridgeView, "P", 9).empty());
  // A level file's fridge may hold more ice than the view has places: the pieces start from the fridge itself.
  auto& asFridge = static_cast<LayerItemFridge&>(*fridgeView);
  // An index past the view's places gives the fridge's own position instead of reading beyond
  // them, while index 0 has a place of its own.
  EXPECT_EQ(asFridge.GetIcePos(12), fridgeView->item->WorldPosition());
  EXPECT_NE(asFridge.GetIcePos(0), fridgeView->item->WorldPosition());

  JuiceBox& juice = board.JuiceBoxs.juiceBoxs.Add();
  juice.point = {3, 4};
  juice.hp = 4;
  const auto juiceView = View(Kind::JuiceBox);
  juiceView->RefreshGraphics(Kind::JuiceBox, TBlockColor::None, 1);
  EXPECT_EQ(shown(*juiceView, "SpriteHp", 6), (std::vector<int>{3, 4, 5, 6}));
  // The bottles still there keep their shine; that of the one taken last flashes and goes.
  RunGame(1);
  // The prefix ends in a zero, so the nodes run from "light01" to "light06".
  EXPECT_EQ(shown(*juiceView, "light0", 6), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_TRUE(TakeErrors().empty());
}

// At hp 2 two hits have landed: lamps 1 and 2 are lit and the clip is Machine2. At hp 4 nothing
// has been hit, so no lamp is lit and no spin is expected.
TEST_F(ViewContentTest, AMachineSpinsOnceForEachHitAndKeepsTurningAfterItsThird) {
  Machine& machine = m_logic.gameArea->Machines.machines.Add();
  machine.point = {3, 4};
  const auto view = View(Kind::Machine);
  const Ref<ClipPlayer> player = view->item->Get<ClipPlayer>();
  for (int hp = 4; hp >= 1; --hp) {
    SCOPED_TRACE(hp);
    machine.hp = hp;
    view->RefreshGraphics(Kind::Machine, TBlockColor::None, 1);
    for (int lamp = 1; lamp <= 3; ++lamp) {
      EXPECT_EQ(Shown(*view, "SpriteLight" + std::to_string(lamp)), lamp <= 4 - hp) << lamp;
    }
    const std::string spin = "Machine" + std::to_string(4 - hp);
    EXPECT_EQ(player->IsPlaying(spin), hp < 4);
    // The spin must run out first, or the check after the second refresh would find the old one
    // still playing.
    RunGame(1);
    // A refresh with nothing new plays nothing.
    view->RefreshGraphics(Kind::Machine, TBlockColor::None, 1);
    EXPECT_FALSE(player->IsPlaying(spin));
  }
  EXPECT_TRUE(player->IsPlaying("Machine3Idle"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, AnObeliskLightsABandForEachHitAndPutsItOutWhenItRecovers) {
  Obelisk& obelisk = m_logic.gameArea->Obelisks.obelisks.Add();
  obelisk.point = {3, 4};
  const auto view = View(Kind::Obelisk);
  // The bands are numbered from 0, unlike the parts of most views here, so the first hit lights
  // PowerLevel0.
  const auto lit = [&] {
    std::vector<int> bands;
    for (int k = 0; k < 3; ++k) {
      if (Shown(*view, "PowerLevel" + std::to_string(k))) {
        bands.push_back(k);
      }
    }
    return bands;
  };
  view->RefreshGraphics(Kind::Obelisk, TBlockColor::None, 1);
  EXPECT_TRUE(lit().empty());
  obelisk.hp = 2;
  view->RefreshGraphics(Kind::Obelisk, TBlockColor::None, 1);
  // The gems belong to the hit itself: they show right after the refresh and are gone a second
  // later, while the band stays lit.
  EXPECT_TRUE(Shown(*view, "PowerLevel0/Sprite_Gems"));
  EXPECT_TRUE(view->item->Get<ClipPlayer>()->IsPlaying("Obelisk_shake"));
  RunGame(1);
  EXPECT_EQ(lit(), std::vector<int>{0});
  EXPECT_FALSE(Shown(*view, "PowerLevel0/Sprite_Gems"));
  // Raising hp again is the recovery: 3 is back to no band lit.
  obelisk.hp = 3;
  view->RefreshGraphics(Kind::Obelisk, TBlockColor::None, 1);
  RunGame(1);
  EXPECT_TRUE(lit().empty());
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, AFrameShowsEachSideOnceWhenItIsHit) {
  Frame& frame = m_logic.gameArea->Frames.frames.Add();
  frame.point = {3, 4};
  const auto view = View(Kind::Frame);
  // The first refresh sees no hit side, so the next one has a change to show.
  view->RefreshGraphics(Kind::Frame, TBlockColor::None, 1);
  frame.hitLeft = true;
  view->RefreshGraphics(Kind::Frame, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*view, "painting1_2"));
  EXPECT_FALSE(Shown(*view, "painting1_1"));
  RunGame(1);
  // A view built over a frame already hit shows those sides at its first refresh.
  frame.hitDown = true;
  // hitLeft shows as painting1_2 and hitDown as painting1_4. Both must be there with no frame run,
  // while the side not hit stays hidden.
  const auto rebuilt = View(Kind::Frame);
  rebuilt->RefreshGraphics(Kind::Frame, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*rebuilt, "painting1_2"));
  EXPECT_TRUE(Shown(*rebuilt, "painting1_4"));
  EXPECT_FALSE(Shown(*rebuilt, "painting1_3"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, AnIceBoxLosesALayerAHitEvenWhenHitsComeFast) {
  IceBox& box = m_logic.gameArea->IceBoxes.IceBoxs.Add();
  box.point = {3, 4};
  const auto view = View(Kind::IceBox);
  // Counts the layers without asking which ones they are, so a layer left behind by a tween shows
  // as one too many.
  const auto layers = [&] {
    int shown = 0;
    for (int k = 1; k <= 4; ++k) {
      shown += Shown(*view, "hp" + std::to_string(k)) ? 1 : 0;
    }
    return shown;
  };
  view->RefreshGraphics(Kind::IceBox, TBlockColor::None, 1);
  RunGame(1);
  EXPECT_EQ(layers(), 4);
  box.hp = 3;
  view->RefreshGraphics(Kind::IceBox, TBlockColor::None, 1);
  // A second hit while the first one's tween plays cuts it short.
  box.hp = 2;
  // No frame runs between the two hits. The tween that is cut short must still take its layer
  // away, or three would remain at hp 2.
  view->RefreshGraphics(Kind::IceBox, TBlockColor::None, 1);
  RunGame(1);
  EXPECT_EQ(layers(), 2);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ViewContentTest, AScrollPaintingCollectsAPictureAsItStandsOpened) {
  ScrollPainting& painting = m_logic.gameArea->ScrollPaintings.scrollPaintings.Add();
  painting.point = {3, 4};
  // Only the sprite with the record's own number is expected: SpriteHp4 shows, SpriteHp5 does not.
  painting.hp = 4;
  painting.cover = true;
  const auto view = View(Kind::ScrollPainting);
  view->RefreshGraphics(Kind::ScrollPainting, TBlockColor::None, 1);
  EXPECT_TRUE(Shown(*view, "SpriteCover"));
  EXPECT_TRUE(Shown(*view, "SpriteHp4"));
  EXPECT_FALSE(Shown(*view, "SpriteHp5"));
  bool opened = false;
  const float length = view->PlayAnimation("AniScrollPainting_Open", [&] { opened = true; });
  EXPECT_GT(length, 0);
  // The extra tenth of a second leaves room for the callback to come a few frames after the clip's
  // length.
  RunGame(length + 0.1f);
  EXPECT_TRUE(opened);
  EXPECT_EQ(view->PlayAnimation("AniScrollPainting_Collect"),
            view->item->Get<ClipPlayer>()->Length("AniScrollPainting_Collect"));
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace lh
