/*
 * These tests check two drawing choices through static functions, with no board built. One table
 * gives the carpet around a patch and expects the named parts to be drawn; the other gives the
 * cells before and after a road cell and expects the piece that joins them. Failures carry the
 * case's label or the cell before, so that one table row can be found.
 */
#include <string>
#include <vector>

#include "elements/views/cover_views.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using Around = LayerItemCarpet::Around;
using Dir = LayerItemFloor::FloorDir;

// Walks the parts by rising index, so the expected lists must name their parts in that same order:
// the vectors are compared element by element.
std::vector<std::string> Shown(const Around& around) {
  std::vector<std::string> names;
  const auto shown = LayerItemCarpet::PartsShown(around);
  for (int part = 0; part < LayerItemCarpet::kParts; ++part) {
    if (shown[static_cast<size_t>(part)]) {
      names.emplace_back(LayerItemCarpet::PartName(part));
    }
  }
  return names;
}

TEST(CarpetViewTest, ThePartsOfAPatchFollowTheCarpetAroundIt) {
  struct Case {
    const char* what;
    Around around;
    std::vector<std::string> shown;
  };
  // The diagonal cell counts too: with right and bottom covered, BottomRight is drawn when that
  // cell has carpet, and SideOutBottomRight takes its place when it has none.
  const std::vector<Case> cases = {
      {"alone", {}, {"CornerTopLeft", "CornerTopRight", "CornerBottomLeft", "CornerBottomRight"}},
      {"the top left of a square",
       {.right = true, .bottom = true, .bottomRight = true},
       {"Right", "Bottom", "BottomRight", "CornerTopLeft", "SideRightTop", "SideBottomLeft"}},
      {"a square's top left, with its corner cell missing",
       {.right = true, .bottom = true},
       {"Right", "Bottom", "CornerTopLeft", "SideRightTop", "SideBottomLeft", "SideOutBottomRight"}},
      {"in the middle of a field",
       {true, true, true, true, true, true, true, true},
       {"Right", "Bottom", "BottomRight"}},
      {"the bend of an L, open to the top left", {.left = true, .top = true}, {"CornerBottomRight", "SideOutTopLeft"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.around), c.shown) << c.what;
  }
}

TEST(FloorViewTest, TheRoadPieceFollowsTheCellsBeforeAndAfter) {
  const Position cell{4, 4};
  const Position none = Position::UnAvailablePos;
  struct Case {
    Position last, next;
    Dir shown;
  };
  // Rows count downwards. From (4, 4), last (3, 4) lies left and next (4, 5) lies below, hence
  // CornerLeftDown. With one neighbour the line points at it. The far case (1, 5) is off by -3 and
  // 1, so it counts as left.
  const std::vector<Case> cases = {
      {{3, 4}, {5, 4}, Dir::LineHorizontal},
      {{3, 4}, {4, 5}, Dir::CornerLeftDown},
      {{4, 3}, {3, 4}, Dir::CornerLeftUp},
      {{5, 4}, {4, 5}, Dir::CornerRightDown},
      {{4, 3}, {5, 4}, Dir::CornerRightUp},
      {{4, 3}, {4, 5}, Dir::LineVertical},
      {{3, 4}, none, Dir::LineLeft},
      {none, {5, 4}, Dir::LineRight},
      {none, {4, 3}, Dir::LineUp},
      {{4, 5}, none, Dir::LineDown},
      {none, none, Dir::LineDown},
      // A far cell counts by its larger offset; a tie counts as up or down.
      {{1, 5}, {8, 2}, Dir::LineHorizontal},
      {{5, 5}, none, Dir::LineDown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayerItemFloor::DirectionOf(cell, c.last, c.next), c.shown) << c.last.x << "," << c.last.y;
  }
}

}  // namespace
}  // namespace lh
