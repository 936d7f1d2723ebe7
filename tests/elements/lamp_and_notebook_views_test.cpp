/*
 * Draws the lamp socket and notebook views over hand-made records and checks which sprites show,
 * what they carry, and how the item is placed, turned and scaled. A test first adds a record to
 * the lists of an area that is not played, then builds the view at the record's cell, so that the
 * view finds it there. The record stays shared with the test, which changes it and refreshes the
 * view again to see the change drawn. The tests end by checking that no error was reported on the
 * way.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/game_area.h"
#include "elements/layer_item.h"
#include "elements/views/lamp_socket_view.h"
#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "stage/game_block.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// The lamp socket's and the notebook's views on their baked templates, over records of a board that is not played.
class LampAndNotebookViewsTest : public FrameworkTest {
 protected:
  // The bundles, the two parent nodes and an area with empty lists are all in place before a test
  // builds its first view.
  LampAndNotebookViewsTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    LoadBundle("ui/ui_game");
    m_logic.m_capsPool = Node::Create("Caps");
    m_logic.m_gridPanel = Node::Create("Grid");
    m_logic.gameArea = std::make_shared<GameArea>();
  }
  // The game is unloaded in the destructor's body, while m_logic is still alive; members are
  // destroyed after it, and the base fixture last.
  ~LampAndNotebookViewsTest() override { m_logic.UnloadGame(); }

  // Returns the very record the area holds, so a test can change its hp or light after drawing.
  std::shared_ptr<LampSocket> AddSocket(Position at, TDirection dir, int hp) {
    auto socket = std::make_shared<LampSocket>();
    socket->point = at;
    socket->dir = dir;
    socket->hp = hp;
    m_logic.gameArea->LampSockets.lampSockets.push_back(socket);
    return socket;
  }

  // The range and the size are the same and blockPosition is set by hand: no board start runs here
  // to choose a place for the book.
  std::shared_ptr<NoteBook> AddBook(Position at, Position size) {
    auto book = std::make_shared<NoteBook>();
    book->point = at;
    book->range = size;
    book->size = size;
    book->blockPosition = at;
    m_logic.gameArea->NoteBooks.books.push_back(book);
    return book;
  }

  // Call it after the record has been added and filled in, since the first refresh happens here.
  // The check on the item is an EXPECT because a fatal ASSERT cannot be used in a function that
  // returns a value.
  static std::unique_ptr<LayerItem> Drawn(GameElements kind, Position at) {
    std::unique_ptr<LayerItem> view = LayerItem::CreateLayer(kind, at);
    EXPECT_TRUE(view->item);
    view->SetPosition(at.x, at.y);
    view->RefreshGraphics(kind, TBlockColor::None, 1);
    return view;
  }

  static Ref<SpriteRenderer> Lamp(const LayerItem& view, const std::string& name) {
    return AppExtensions::FindComponent<SpriteRenderer>(view.item, name);
  }

  // A missing renderer or sprite reads as an empty name, so a comparison with a sprite name fails
  // instead of following a null reference.
  static std::string SpriteOf(Ref<SpriteRenderer> renderer) {
    return renderer && renderer->GetSprite() ? renderer->GetSprite()->Name() : "";
  }

  // A renderer that was not found counts as not shown.
  static bool Shown(Ref<SpriteRenderer> renderer) { return renderer && renderer->GetNode()->IsActiveSelf(); }

  GameLogic m_logic;
};

// With hp 2, "Hp3" and "Hp2" are left and "Hp1" is hidden. The last one left, "Hp2", carries the
// light, while "Hp3" keeps the plain sprite.
TEST_F(LampAndNotebookViewsTest, TheLampsLeftShowAndTheLitOneGlowsInItsColour) {
  // Facing up, the lamps are used from the top: lamp 0 is "Hp3".
  const std::shared_ptr<LampSocket> socket = AddSocket({2, 3}, TDirection::EDir_Up, 2);
  socket->lightColor = TBlockColor::Red;
  const std::unique_ptr<LayerItem> view = Drawn(GameElements::LampSocket, {2, 3});
  const Ref<Node> vertical = view->item->FindPath("Vertical");
  ASSERT_TRUE(vertical);
  EXPECT_TRUE(vertical->IsActiveSelf());
  EXPECT_FALSE(view->item->FindPath("Horizontal")->IsActiveSelf());
  EXPECT_TRUE(Shown(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp3")));
  EXPECT_EQ(SpriteOf(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp3")), "dzsb_bubble");
  EXPECT_EQ(SpriteOf(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp2")), "dzsb_bubble5");
  EXPECT_FALSE(Shown(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp1")));
  const Ref<SpriteRenderer> outline = AppExtensions::FindComponent<SpriteRenderer>(vertical, "Outline");
  EXPECT_TRUE(Shown(outline));
  EXPECT_EQ(SpriteOf(outline), "dzhb_v5");

  // Broken and unlit, the socket shows one plain lamp and no outline.
  socket->lightColor = TBlockColor::None;
  // Going from 2 to 1 takes away "Hp2", the lamp that was lit before, and leaves "Hp3".
  socket->hp = 1;
  view->RefreshGraphics(GameElements::LampSocket, TBlockColor::None, 1);
  EXPECT_FALSE(Shown(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp2")));
  EXPECT_EQ(SpriteOf(AppExtensions::FindComponent<SpriteRenderer>(vertical, "Hp3")), "dzsb_bubble");
  EXPECT_FALSE(Shown(outline));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LampAndNotebookViewsTest, ALampSocketLiesOverItsTwoCellsAndFindsItsLamps) {
  AddSocket({4, 2}, TDirection::EDir_Right, 5);
  const std::unique_ptr<LayerItem> view = Drawn(GameElements::LampSocket, {4, 2});
  // The item sits halfway between columns 4 and 5, the two cells of a socket that faces right from
  // column 4. Its y is the row's position negated.
  const float between = (GameLogic::GetXPos(4) + GameLogic::GetXPos(5)) / 2;
  EXPECT_FLOAT_EQ(view->item->LocalPosition().x, between);
  EXPECT_FLOAT_EQ(view->item->LocalPosition().y, -GameLogic::GetYPos(2));
  const auto& socketView = dynamic_cast<const LayerItemLampSocket&>(*view);
  // Facing right the first lamp used is the right one; a level file's fifth lamp has no place but the socket's own.
  EXPECT_GT(socketView.GetLampPos(2).x, socketView.GetLampPos(0).x);
  // Indices past the last lamp and below zero both fall back to the item's own position.
  EXPECT_EQ(socketView.GetLampPos(4), view->item->WorldPosition());
  EXPECT_EQ(socketView.GetLampPos(-1), view->item->WorldPosition());
  // Lit, the lamp at the end shows the light.
  m_logic.gameArea->LampSockets.GetBlock(4, 2)->lightColor = TBlockColor::Green;
  view->RefreshGraphics(GameElements::LampSocket, TBlockColor::None, 1);
  EXPECT_EQ(SpriteOf(Lamp(*view, "Hp3")), "dzsb_bubble2");
  EXPECT_TRUE(TakeErrors().empty());
}

// The scale is the shorter side divided by two: 3 by 2 gives 1, 1 by 2 gives 0.5, 4 by 4 gives 2.
// A book is turned by 90 degrees when it is wider than high, so a square one stays upright.
TEST_F(LampAndNotebookViewsTest, ANotebookIsFittedToItsShorterSideAndTurnedWhenWide) {
  const struct {
    Position size;
    float angle;
    float scale;
  } cases[] = {{{3, 2}, 90, 1}, {{2, 3}, 0, 1}, {{1, 2}, 0, 0.5f}, {{4, 4}, 0, 2}};
  int column = 0;
  for (const auto& [size, angle, scale] : cases) {
    SCOPED_TRACE(size.ToString());
    const Position at(column, 0);
    // Earlier books stay in the area's list, so each case moves on by the widest book's four
    // columns and none overlaps another.
    column += 4;
    AddBook(at, size);
    const std::unique_ptr<LayerItem> view = Drawn(GameElements::NoteBook, at);
    EXPECT_FLOAT_EQ(view->item->LocalAngles().z, angle);
    EXPECT_FLOAT_EQ(view->item->LocalScale().x, GameBlock::BLOCK_SCALE.x * scale);
    EXPECT_EQ(SpriteOf(view->item->Get<SpriteRenderer>()), "notebook");
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace lh
