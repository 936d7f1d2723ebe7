/*
 * Builds tiles from the baked templates and checks the nodes behind them: which template a kind
 * takes, when a view is kept or swapped, and where it is drawn. A view goes from the pool to a
 * tile when its element is set, stands below the controller's container, and returns when the tile
 * is freed or changes to a kind with another template. The next tile may then get that same view,
 * so a freed tile must let go of its references. A tile with no level around it takes the same
 * calls and has no view.
 */
#include "stage/game_block.h"

#include <cstdlib>

#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/effects/effect_base.h"
#include "resources/effects/effect_manager.h"
#include "stage/game_uitil.h"
#include "support/picture.h"

namespace lh {
namespace {

/// Tiles of a level: the baked templates, the level state's pool and the controller's tile container.
class TileViewTest : public FrameworkTest {
 protected:
  TileViewTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    // The views are parented to this node, so it must exist before the first tile is built.
    m_logic.m_capsPool = Node::Create("Caps");
    // Cells measured from the panel's origin, whatever level ran before.
    GameLogic::gameAreaX = 0;
    GameLogic::gameAreaY = 0;
  }
  // A derived destructor runs before the members and the base class are destroyed, so the game is
  // unloaded while the framework is still up.
  ~TileViewTest() override { m_logic.UnloadGame(); }

  static std::unique_ptr<GameBlock> TileOf(GameElements element) {
    auto tile = std::make_unique<GameBlock>();
    // Freeing and then activating brings a new tile to the state of one taken back into use.
    // MakeActive must come before SetElement, because a tile that is still free hides the view it
    // builds.
    tile->MakeFree();
    tile->MakeActive();
    tile->SetElement(element, true);
    return tile;
  }

  Ref<Node> Container() const { return m_logic.m_capsPool; }

  GameLogic m_logic;
};

TEST_F(TileViewTest, EveryTemplateOfAPieceHasThePartsThatTheTileUses) {
  using enum GameElements;
  // The plain template is the one that has snow and festival pictures and that does not idle. The
  // five special ones are the reverse.
  const struct {
    GameElements element;
    const char* name;
    bool plain;
  } kTemplates[] = {
      {Block, "Block", true},   {LineHorizontal, "Bombhorizontal", false}, {LineVertical, "Bombvertical", false},
      {Bomb, "Bombbig", false}, {Rainbow, "RainbowPrefab", false},         {FlyBomb, "Bomb_plane", false}};
  for (const auto& [element, name, plain] : kTemplates) {
    SCOPED_TRACE(name);
    const auto tile = TileOf(element);
    // The checks that follow go through this reference, so the test has to stop here if it is
    // empty.
    ASSERT_TRUE(tile->m_blockTransform);
    EXPECT_EQ(tile->m_blockTransform->Name(), name);
    EXPECT_EQ(tile->m_blockTransform->Parent(), Container());
    EXPECT_TRUE(tile->m_blockTransform->IsActive());
    EXPECT_EQ(tile->m_blockTransform->LocalScale(), GameBlock::BLOCK_SCALE);
    EXPECT_TRUE(tile->sort && tile->m_agileBlock);
    EXPECT_TRUE(tile->m_animation && tile->mainIcon && tile->outLine);
    EXPECT_TRUE(tile->picNode && tile->picNode->IsActive());
    EXPECT_TRUE(tile->effectNode);
    EXPECT_EQ(bool(tile->snowPic), plain);
    EXPECT_EQ(bool(tile->festivalPic), plain);
    // The hint has a player on the outline's own node, apart from m_animation, and that node stays
    // off until the outline is played.
    const Ref<ClipPlayer> hint = tile->outLine->GetNode()->Get<ClipPlayer>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->FindClip("Help_OutLine"));
    EXPECT_FALSE(tile->outLine->GetNode()->IsActiveSelf());
    EXPECT_EQ(tile->lastPrefabElement, element);
    for (const char* clip : {"EatAnim", "DropDown", "DropUp", "DropLeft", "DropRight"}) {
      EXPECT_TRUE(tile->m_animation->FindClip(clip)) << clip;
    }
    // A special piece idles as soon as it is made.
    const std::string idle = GameUitil::GetIdleAnima(element, 1);
    EXPECT_EQ(tile->m_animation->IsPlaying(idle), !plain);
  }
  // An empty list shows that none of the six templates logged an error while its tile was built.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(TileViewTest, PlainKindsShareTheBlockViewAndASpecialPieceGetsItsOwn) {
  const auto tile = TileOf(GameElements::Block);
  const Ref<Node> plain = tile->m_blockTransform;

  // Kinds drawn from the same template keep the view.
  tile->SetElement(GameElements::Cake, true);
  EXPECT_EQ(tile->m_blockTransform, plain);
  // Cake is set on a tile that is already a cake: even with nothing to rebuild, SetElement must
  // show the hidden view again.
  tile->SetVisible(false);
  tile->SetElement(GameElements::Cake, true);
  EXPECT_TRUE(plain->IsActiveSelf());

  tile->SetElement(GameElements::Bomb, true);
  EXPECT_EQ(tile->m_blockTransform->Name(), "Bombbig");
  // m_blockTransform is the view in use. It is also held as m_specialTrans or m_normalTrans
  // according to its template, and the other of the two is empty.
  EXPECT_EQ(tile->m_specialTrans, tile->m_blockTransform);
  EXPECT_FALSE(tile->m_normalTrans);
  EXPECT_FALSE(plain->IsActiveSelf());

  // The plain view went back to the pool, and the next plain piece gets it again.
  const auto other = TileOf(GameElements::Block);
  EXPECT_EQ(other->m_blockTransform, plain);

  const Ref<Node> bomb = tile->m_blockTransform;
  tile->SetElement(GameElements::Block, true);
  EXPECT_FALSE(tile->m_specialTrans);
  EXPECT_EQ(tile->m_normalTrans, tile->m_blockTransform);
  // The old plain view now belongs to the other tile, so this one must be given a different one.
  EXPECT_NE(tile->m_blockTransform, plain);
  EXPECT_FALSE(bomb->IsActiveSelf());
  // The bomb's view has no such pictures, so they must be looked up again in the new view.
  EXPECT_TRUE(tile->snowPic && tile->festivalPic);
}

TEST_F(TileViewTest, AFreedTileLetsGoOfEveryPartSoTheNextOwnerOfItsViewIsLeftAlone) {
  const auto first = TileOf(GameElements::Block);
  const Ref<Node> view = first->m_blockTransform;
  first->MakeFree();
  EXPECT_FALSE(first->m_blockTransform || first->m_normalTrans || first->m_specialTrans);
  EXPECT_FALSE(first->mainIcon || first->snowPic || first->festivalPic || first->outLine || first->subIcon);
  EXPECT_FALSE(first->sort || first->m_animation || first->m_agileBlock || first->picNode || first->effectNode);
  // A kind remembered here would stand for a view that the tile no longer has.
  EXPECT_EQ(first->lastPrefabElement, GameElements::None);

  const auto second = TileOf(GameElements::Block);
  // Unless the second tile really got the first one's old view, the checks below prove nothing.
  ASSERT_EQ(second->m_blockTransform, view);
  // Puts the shared view into a state that stray calls would disturb: festival picture on, clip
  // playing, outline on.
  second->hasFestival = true;
  second->SetIcon("");
  second->PlayAnimation("DropDown");
  second->PlayOutLineAnimation();
  ASSERT_TRUE(second->festivalPic->GetNode()->IsActiveSelf());

  // What the board does to a tile that it frees twice, or redraws while free, reaches no other tile's view.
  first->MakeFree();
  // Each call goes for one part that the second tile now owns: the icon and its marks, the
  // outline, the sorting order. They have no effect because the first tile's references are empty.
  first->SetIcon("");
  first->StopOutLineAnimation();
  first->SetSortOrder(40);
  EXPECT_TRUE(second->festivalPic->GetNode()->IsActiveSelf());
  EXPECT_TRUE(second->outLine->GetNode()->IsActiveSelf());
  EXPECT_TRUE(second->m_animation->IsEnabled());
  EXPECT_NE(second->sort->SortingOrder(), 40);
}

TEST_F(TileViewTest, AFreedTileThatIsShownHidesItsViewInstead) {
  const auto tile = TileOf(GameElements::Block);
  tile->MakeFree();
  // Building a view shows it, which a free tile does by hiding it.
  tile->SetElement(GameElements::Block, true);
  // The free tile still holds the new view as its normal one, but hiding it has emptied
  // m_blockTransform.
  const Ref<Node> view = tile->m_normalTrans;
  ASSERT_TRUE(view);
  EXPECT_FALSE(tile->m_blockTransform);
  // Switches the view on and hands it back as the one in use, so that SetVisible has something to
  // hide.
  view->SetActive(true);
  tile->m_blockTransform = view;

  tile->SetVisible(true);
  EXPECT_FALSE(view->IsActiveSelf());
  // The view is not only switched off but also moved far away from the cells.
  EXPECT_EQ(view->LocalPosition(), Vec3(10000, 10000, 0));
  EXPECT_FALSE(tile->m_blockTransform);

  tile->MakeActive();
  tile->SetElement(GameElements::Block, true);
  // The view was held throughout, so the activated tile takes the same one again and shows it.
  EXPECT_EQ(tile->m_blockTransform, view);
  EXPECT_TRUE(view->IsActiveSelf());
}

TEST_F(TileViewTest, AStoppedTileStartsNoAnimationUntilItIsFreed) {
  const auto tile = TileOf(GameElements::Block);
  tile->PlayAnimation("DropDown");
  EXPECT_EQ(tile->m_currentAnim, "DropDown");

  // Stands for a clip that is cut off while it has the node enlarged. StopAnim must put the scale
  // back to 1.
  tile->m_animation->GetNode()->SetLocalScale({2, 2, 1});
  tile->StopAnim();
  EXPECT_FALSE(tile->m_animation->IsEnabled());
  EXPECT_EQ(tile->m_animation->GetNode()->LocalScale(), Vec3(1, 1, 1));
  tile->PlayAnimation("EatAnim");
  // The name is still that of the earlier clip, so the refused call did not even record its own.
  EXPECT_EQ(tile->m_currentAnim, "DropDown");
  EXPECT_FALSE(tile->m_animation->IsEnabled());

  // Freeing is what lifts the stop. The view has to be set up again afterwards, because freeing
  // also emptied m_animation.
  tile->MakeFree();
  tile->MakeActive();
  tile->SetElement(GameElements::Block, true);
  tile->PlayAnimation("EatAnim");
  EXPECT_EQ(tile->m_currentAnim, "EatAnim");
  EXPECT_TRUE(tile->m_animation->IsEnabled());
}

TEST_F(TileViewTest, TheViewStandsAtItsCellShiftedByItsFallAndItsPush) {
  const auto tile = TileOf(GameElements::Block);
  tile->x_move = 7;
  tile->y_move = -30;
  tile->m_impactMove = {2.5f, 4};
  tile->RefreshPosition(3, 5);
  // Rows count downwards while the scene's y points up, so the whole sum is negated: a y_move of
  // -30 and a push of 4 raise the view by 26. Sideways, 7 and 2.5 add up to 9.5 to the right.
  const Vec3 expected{GameLogic::GetXPos(3) + 7 + 2.5f, -(GameLogic::GetYPos(5) - 30 + 4), -5};
  EXPECT_EQ(tile->m_blockTransform->LocalPosition(), expected);

  // At a portal a masked copy leaves the entrance; the tile's own sprites heed masks only while they are asked to.
  tile->CreateMirror();
  const Ref<Node> mirror = tile->m_mirrorTrans;
  ASSERT_TRUE(mirror);
  EXPECT_EQ(mirror->Parent(), Container());
  // Inactive sprites are included, so parts of the copy that are switched off must carry the mask
  // setting too.
  for (const Ref<SpriteRenderer>& sprite : mirror->GetAllBelow<SpriteRenderer>(Inactive::Include)) {
    EXPECT_EQ(sprite->GetMaskInteraction(), MaskInteraction::VisibleInside);
  }
  // Making the copy must leave the tile's own sprites as they were.
  EXPECT_EQ(tile->mainIcon->GetMaskInteraction(), MaskInteraction::None);
  tile->SetMaskAble(true);
  EXPECT_EQ(tile->mainIcon->GetMaskInteraction(), MaskInteraction::VisibleInside);
  tile->SetMaskAble(false);
  EXPECT_EQ(tile->mainIcon->GetMaskInteraction(), MaskInteraction::None);

  tile->DestroyMirror();
  // The node is gone only after frames have run. The local reference then reads as empty although
  // nothing assigned to it.
  RunFrames();
  EXPECT_FALSE(mirror);
  EXPECT_FALSE(tile->m_mirrorTrans);
}

TEST_F(TileViewTest, PiecesAreDrawnInTheirCellsWithTheirMarks) {
  constexpr Color kDusk{0.16f, 0.1f, 0.27f, 1};
  // Six columns and three rows of 110 pixels fill the 660 by 330 picture exactly.
  const Ref<Camera> camera = AddPixelCamera({660, 330});
  camera->SetBackground(kDusk);
  camera->SetOrder(100);
  // Tiles hang downwards from the container's origin, so it is raised to the top edge of the
  // picture.
  Container()->SetLocalPosition({0, 330, 0});

  using enum GameElements;
  const struct {
    GameElements element;
    TBlockColor color;
  } kRows[3][6] = {{{Block, TBlockColor::Purple},
                    {Block, TBlockColor::Green},
                    {Block, TBlockColor::Pink},
                    {Block, TBlockColor::Yellow},
                    {Block, TBlockColor::Red},
                    {Block, TBlockColor::Blue}},
                   {{LineHorizontal, TBlockColor::None},
                    {LineVertical, TBlockColor::None},
                    {Bomb, TBlockColor::None},
                    {Rainbow, TBlockColor::None},
                    {FlyBomb, TBlockColor::None},
                    {Block, TBlockColor::None}},
                   {{Block, TBlockColor::Red},
                    {Block, TBlockColor::Blue},
                    {Block, TBlockColor::Green},
                    {Block, TBlockColor::Yellow},
                    {Block, TBlockColor::Purple},
                    {Block, TBlockColor::Pink}}};
  std::vector<std::unique_ptr<GameBlock>> tiles;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      auto& tile = tiles.emplace_back(TileOf(kRows[y][x].element));
      tile->color = kRows[y][x].color;
      // The marks are confined to the bottom row: snow in columns 0 and 1, festival in 2 and 3,
      // outlines in 4 and 5.
      tile->hasSnow = y == 2 && x < 2;
      tile->hasFestival = y == 2 && x >= 2 && x < 4;
      tile->RefreshBlockSprite();
      tile->RefreshPosition(x, y);
    }
  }
  // Tiles are stored row by row, so an index is 6 * y + x: 16 is column 4 of row 2.
  tiles[16]->PlayOutLineAnimation();
  tiles[17]->PlayOutLineAnimation();
  RunSeconds(1);

  const Picture picture = Picture::OfScreen();
  // Saving the picture is optional and happens only if the variable names a folder. The checks
  // below do not depend on it.
  if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
    EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / "tiles.png"));
  }
  // The background is read from a corner instead of being compared with kDusk, so rounding of the
  // colour does not matter.
  const Pixel dusk = picture.At(2, 2);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      // A block without a colour draws nothing, so the cell at column 5, row 1 must show the bare
      // background.
      const bool drawn = !(kRows[y][x].element == Block && kRows[y][x].color == TBlockColor::None);
      // Samples the middle of the cell, with the picture's y counted from the bottom: column 2,
      // row 1 gives 55 + 220 = 275 and 330 - 55 - 110 = 165.
      EXPECT_EQ(picture.At(55 + 110 * x, 330 - 55 - 110 * y) != dusk, drawn);
    }
  }
  EXPECT_TRUE(tiles[12]->snowPic->GetNode()->IsActive());
  EXPECT_TRUE(tiles[12]->snowEffect && tiles[12]->snowEffect->EffectObj()->IsWithin(tiles[12]->effectNode));
  EXPECT_TRUE(tiles[14]->festivalPic->GetNode()->IsActive());
  EXPECT_FALSE(tiles[14]->snowPic->GetNode()->IsActive());
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(TileViewTest, APieceKeepsOneSnowGlobeHoweverOftenItIsRedrawnAndLosesItWithItsView) {
  const auto tile = TileOf(GameElements::Block);
  tile->color = TBlockColor::Red;
  tile->hasSnow = true;
  // Each redraw finds hasSnow set and could start another effect, so the count below would reach 3
  // if the running one were not kept.
  for (int redraw = 0; redraw < 3; ++redraw) {
    tile->RefreshBlockSprite();
  }
  RunSeconds(3);
  // Counts the current effects whose object lies below the tile's normal view. An effect may have
  // no object, so that is tested first.
  const auto globes = [&tile] {
    return std::ranges::count_if(EffectManager::Instance->CurrentEffects().Values(), [&tile](const auto& effect) {
      return effect->EffectObj() && effect->EffectObj()->IsWithin(tile->m_normalTrans);
    });
  };
  EXPECT_EQ(globes(), 1);

  // Kept because MakeFree empties m_normalTrans, which the lambda above relies on. The second
  // count therefore searches below this node.
  const Ref<Node> view = tile->m_normalTrans;
  tile->MakeFree();
  RunSeconds(3);
  EXPECT_FALSE(tile->snowEffect);
  EXPECT_EQ(std::ranges::count_if(
                EffectManager::Instance->CurrentEffects().Values(),
                [&view](const auto& effect) { return effect->EffectObj() && effect->EffectObj()->IsWithin(view); }),
            0);
}

TEST_F(TileViewTest, CopiesForABoardThatDrawsNothingTakeTheLogicAndNoView) {
  const auto tile = TileOf(GameElements::Block);
  tile->SetElement(GameElements::IceCage, false);
  tile->color = TBlockColor::Blue;
  tile->hp = 2;
  tile->m_state = BlockState::Eating;
  tile->SetColorAble(false);
  tile->hasSnow = true;
  tile->subElement = GameElements::Block;
  tile->subElementHp = 1;
  tile->subElementColor = TBlockColor::Red;

  // This constructor takes over kind, colour, hit points, state and the colour permission, but
  // leaves snow and content at their defaults, unlike Copy further down.
  GameBlock copy(tile.get());
  EXPECT_FALSE(copy.m_blockTransform);
  EXPECT_EQ(copy.Element(), GameElements::IceCage);
  EXPECT_EQ(copy.color, TBlockColor::Blue);
  EXPECT_EQ(copy.hp, 2);
  EXPECT_EQ(copy.curState(), BlockState::Eating);
  EXPECT_FALSE(copy.canColor);
  EXPECT_TRUE(copy.MoveAble());
  EXPECT_FALSE(copy.hasSnow);
  EXPECT_EQ(copy.subElement, GameElements::None);

  // A copy made again later takes the content too, and keeps its own view.
  const auto other = TileOf(GameElements::Block);
  const Ref<Node> view = other->m_blockTransform;
  other->Copy(*tile);
  EXPECT_EQ(other->m_blockTransform, view);
  EXPECT_TRUE(other->hasSnow);
  EXPECT_EQ(other->subElement, GameElements::Block);
  EXPECT_EQ(other->subElementHp, 1);
  EXPECT_EQ(other->subElementColor, TBlockColor::Red);
  EXPECT_EQ(other->Element(), GameElements::IceCage);
}

// Uses no fixture, so nothing is booted and no bundle is loaded. Each view call must therefore
// cope with empty references, and the logic, such as the kind, still has to work.
TEST(TileWithoutViewTest, ATileOfABoardThatDrawsNothingHasNoViewAndTakesEveryViewCall) {
  GameBlock tile;
  EXPECT_FALSE(tile.m_blockTransform);
  tile.MakeFree();
  tile.MakeActive();
  tile.SetElement(GameElements::Bomb, true);
  tile.SetIcon("bomb_big");
  tile.RefreshBlockSprite();
  tile.RefreshOrder(2);
  tile.PlayAnimation("EatAnim");
  tile.PlayEatAnimation("");
  tile.PlayOutLineAnimation();
  tile.StopOutLineAnimation();
  tile.SetMoveAble(false);
  tile.SetMoveAble(true);
  tile.SetVisible(false);
  tile.RefreshPosition(2, 3);
  tile.SetTransScale(1, 1, 1);
  tile.SetTransRotation(0, 0, 0);
  tile.SetMaskAble(true);
  // With no view to copy, no mirror is made, and m_mirrorTrans is still empty at the end.
  tile.CreateMirror();
  tile.ResetScale();
  tile.Print("viewless");
  tile.MakeFree();
  EXPECT_EQ(tile.Element(), GameElements::None);
  EXPECT_FALSE(tile.m_blockTransform || tile.m_mirrorTrans || tile.mainIcon);
}

}  // namespace
}  // namespace lh
