/*
 * Draws element kinds on a tile with a hand-built view and checks which child nodes stay active
 * for the given hit points. The fixture makes one node for each name in a fixed list and hands the
 * tile its view root and outline directly, instead of letting a template supply them. Each drawing
 * starts with the listed parts switched on, then sets the kind, the hit points and the icon, and
 * reads back what is still active. The tile keeps its state between drawings in a test.
 */
#include <map>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "stage/game_block.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using Kind = GameElements;

/// A view with the parts that the kinds with pictures of their own switch, built by hand: the kinds' own templates
/// come with the element kinds.
class TileIconTest : public EngineTest {
 protected:
  static constexpr const char* kParts[] = {"group1",      "group2",       "group3",      "Open",         "Close",
                                           "None",        "pink",         "Mask",        "Pumpkin1",     "Pumpkin2",
                                           "glovesleft1", "glovesright1", "glovesleft2", "glovesright2", "ropepart1",
                                           "ropepart2",   "ropepart3"};

  TileIconTest() {
    m_tile.m_blockTransform = Node::Create("View");
    for (const char* part : kParts) {
      Node::Create(part, m_tile.m_blockTransform);
    }
    // The faint alpha of 0.2 lets a later reading of 1 prove that drawing the kind wrote it.
    m_tile.m_blockTransform->Find("Open")->Add<SpriteRenderer>()->SetColor({1, 1, 1, 0.2f});
    // Empty at first, so finding m_gloves here later shows that drawing set it.
    m_tile.subIcon = nullptr;
    m_gloves = Node::Create("Icon", m_tile.m_blockTransform)->Add<SpriteRenderer>();
    m_tile.outLine = Node::Create("OutLine", m_tile.m_blockTransform)->Add<SpriteRenderer>();
    m_tile.canMove = false;
  }

  /// The parts that are active after the kind has been drawn with that many hit points.
  std::vector<std::string> ShownAfter(Kind element, int hp) {
    for (const char* part : kParts) {
      m_tile.m_blockTransform->Find(part)->SetActive(true);
    }
    m_tile.outLine->GetNode()->SetActive(true);
    m_tile.SetElement(element, false);
    // Set after the kind, so the icon is drawn with the case's number whatever SetElement leaves
    // in hp.
    m_tile.hp = hp;
    m_tile.SetIcon("");
    EXPECT_FALSE(m_tile.outLine->GetNode()->IsActiveSelf());
    std::vector<std::string> shown;
    for (const char* part : kParts) {
      if (m_tile.m_blockTransform->Find(part)->IsActiveSelf()) {
        shown.emplace_back(part);
      }
    }
    return shown;
  }

  /// What a kind switches off, of all the parts.
  static std::vector<std::string> AllBut(std::vector<std::string> hidden) {
    // Both this list and the one from ShownAfter follow the order of kParts, so they can be
    // compared element by element.
    std::vector<std::string> shown;
    for (const char* part : kParts) {
      if (std::ranges::find(hidden, part) == hidden.end()) {
        shown.emplace_back(part);
      }
    }
    return shown;
  }

  GameBlock m_tile;
  Ref<SpriteRenderer> m_gloves;
};

TEST_F(TileIconTest, HitPointsChooseThePartsThatAKindShows) {
  const std::vector<std::string> kGloveParts = {"glovesleft1", "glovesright1", "glovesleft2", "glovesright2",
                                                "ropepart1",   "ropepart2",    "ropepart3"};
  // Virus with 2 hit points hides group1 and group3, so AllBut expects group2 and the other 14 of
  // the 17 parts.
  const struct {
    Kind element;
    int hp;
    std::vector<std::string> hidden;
  } kCases[] = {
      {Kind::Virus, 2, {"group1", "group3"}},
      {Kind::Virus, 3, {"group1", "group2"}},
      {Kind::CandyBox, 1, {"Close"}},
      {Kind::CandyBox, 2, {"Open"}},
      {Kind::UnderCreamCan, 2, {"Open", "None"}},
      {Kind::UnderCreamCan, 1, {"Close", "None"}},
      {Kind::Pumpkin, 1, {"Pumpkin1"}},
      {Kind::Pumpkin, 2, {"Pumpkin2"}},
      {Kind::Pumpkin, 3, {}},
      {Kind::FillColorBottle, 2, {"pink", "Mask"}},
      {Kind::Gloves, 3, {}},
      {Kind::Gloves, 2, kGloveParts},
  };
  for (const auto& [element, hp, hidden] : kCases) {
    SCOPED_TRACE(testing::Message() << EnumName(element) << " " << hp);
    EXPECT_EQ(ShownAfter(element, hp), AllBut(hidden));
  }
  TakeErrors();  // The sprites' names are not in any atlas here.
}

TEST_F(TileIconTest, ACanShowsItsOpenPictureWhole) {
  ShownAfter(Kind::UnderCreamCan, 1);
  EXPECT_EQ(m_tile.m_blockTransform->Find("Open")->Get<SpriteRenderer>()->GetColor().a, 1);
}

TEST_F(TileIconTest, WholeGlovesStandInFrontOfTheirParts) {
  ShownAfter(Kind::Gloves, 3);
  EXPECT_EQ(m_tile.subIcon, m_gloves);
  EXPECT_EQ(m_gloves->SortingOrder(), 7);
  // Same tile as before, so the 0 below shows that the raised order is taken back once the gloves
  // are no longer whole.
  ShownAfter(Kind::Gloves, 1);
  EXPECT_EQ(m_gloves->SortingOrder(), 0);
  TakeErrors();
}

TEST_F(TileIconTest, APieceInACageTakesTheCagesColour) {
  m_tile.color = TBlockColor::Red;
  m_tile.subElement = Kind::Block;
  m_tile.subElementColor = TBlockColor::Blue;
  ShownAfter(Kind::IceCage, 1);
  EXPECT_EQ(m_tile.color, TBlockColor::Blue);

  // Content that matches nothing leaves the cage's colour alone.
  m_tile.subElement = Kind::Cake;
  // The tile is still blue from the first drawing, so a None copied from the content would show.
  m_tile.subElementColor = TBlockColor::None;
  ShownAfter(Kind::IceCage, 1);
  EXPECT_EQ(m_tile.color, TBlockColor::Blue);
  TakeErrors();
}

}  // namespace
}  // namespace lh
