/*
 * Shows a glass box's remaining strength, its sealed item and its part of the outline round a
 * block of boxes. The outline follows from the board alone: NeighboursOf samples the eight cells
 * around a box, and kAngleRules turns that into pieces to show. SetActive redraws the surrounding
 * boxes through RedrawNeighbourhood, as one change alters the rules' input for all that touch it.
 */
#include "elements/views/glass_box_view.h"

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"

namespace lh {
namespace {

/// Which neighbours hold glass; rows grow downwards.
struct Neighbours {
  // Clockwise from the top; NeighboursOf fills the fields by position, so the two orders must
  // match.
  bool n, ne, e, se, s, sw, w, nw;
};

// Ids must stay within 2 to 16, because SetAngleActive uses id - kFirstAngle as a checked index
// that throws outside the array.
struct AngleRule {
  int id;
  bool (*shown)(const Neighbours&);
};

// Pieces 2 to 5 close the outer corners; 6 to 9 run the edges where a box joins one neighbour; 10 to 16 fill the
// inner corners and seams of a block.
constexpr std::array<AngleRule, LayerItemGlassBox::kAngleCount> kAngleRules = {{
    {2, [](const Neighbours& g) { return !g.w && !g.nw && !g.n; }},
    {3, [](const Neighbours& g) { return !g.n && !g.ne && !g.e; }},
    {4, [](const Neighbours& g) { return !g.s && !g.sw && !g.w; }},
    {5, [](const Neighbours& g) { return !g.e && !g.se && !g.s; }},
    {6, [](const Neighbours& g) { return g.e && !g.se && !g.s; }},
    {7, [](const Neighbours& g) { return g.s && !g.w && !g.sw; }},
    {8, [](const Neighbours& g) { return g.e && !g.n && !g.ne; }},
    {9, [](const Neighbours& g) { return g.s && !g.e && !g.se; }},
    {10, [](const Neighbours& g) { return g.e && g.s && g.se; }},
    {11, [](const Neighbours& g) { return g.ne && !g.n && !g.e; }},
    {12, [](const Neighbours& g) { return g.se && !g.e && !g.s; }},
    {13, [](const Neighbours& g) { return g.e && g.ne && !g.n; }},
    {14, [](const Neighbours& g) { return g.s && g.se && !g.e; }},
    {15, [](const Neighbours& g) { return g.e && g.s && !g.se; }},
    {16, [](const Neighbours& g) { return g.e && g.se && !g.s; }},
}};

// A box with no neighbours gets 2, 3, 4 and 5. In a pair side by side the left one gets 2, 4, 6
// and 8, the right one 3 and 5: pieces from 6 up need glass to the right or below, or diagonally
// to the right, so the box on the left or above draws a join.
Neighbours NeighboursOf(Position cell) {
  const auto glass = [&](int dx, int dy) { return LayerItemGlassBox::HasElement(cell.x + dx, cell.y + dy); };
  return {glass(0, -1), glass(1, -1), glass(1, 0), glass(1, 1), glass(0, 1), glass(-1, 1), glass(-1, 0), glass(-1, -1)};
}

}  // namespace

LayerItemGlassBox::LayerItemGlassBox(Position position) : LayerItem(GameElements::GlassBox, position) {
  collectItem = view_parts::Part(item, "CollectItem");
  collectItem1 = view_parts::Part(item, "CollectItem1");
  const GameArea* board = view_parts::Board();
  // Read once here; later changes to the board's GlassBoxes do not reach this view.
  hasItem = board && board->GlassBoxes.Contains(position.ToInt());
  const Ref<Node> outline = view_parts::Part(item, "OutGroup");
  angles = view_parts::Numbered<Node, kAngleCount>(outline, "", kFirstAngle);
  hps = view_parts::Numbered<Node, 4>(view_parts::Part(item, "Icon"), "", 2);
}

void LayerItemGlassBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int hp) {
  for (int k = 0; k < 4; ++k) {
    // hps[k] stands for hit point k + 2, so hp 3 shows the first two pictures, hp 5 all four and
    // hp 1 none.
    AppExtensions::SetActive(hps[k], hp >= k + 2);
  }
  AppExtensions::SetActive(collectItem, hasItem && hp != 1);
  AppExtensions::SetActive(collectItem1, hasItem && hp == 1);
}

bool LayerItemGlassBox::HasElement(int x, int y) {
  const GameArea* board = view_parts::Board();
  // Boxes on the rim ask about cells beyond it, so HasGridDatas is tested before the element is
  // looked up; without a board nothing counts as glass.
  return board && board->HasGridDatas(x, y) && board->HasGridElement(x, y, GameElements::GlassBox);
}

void LayerItemGlassBox::ProcessAngles() {
  const Neighbours neighbours = NeighboursOf(m_position);
  for (const AngleRule& rule : kAngleRules) {
    // Pieces that fail their rule are set too, which clears what an earlier neighbourhood had
    // shown.
    SetAngleActive(rule.id, rule.shown(neighbours));
  }
}

std::vector<int> LayerItemGlassBox::ShownAngles(Position cell) {
  const Neighbours neighbours = NeighboursOf(cell);
  std::vector<int> shown;
  for (const AngleRule& rule : kAngleRules) {
    if (rule.shown(neighbours)) {
      shown.push_back(rule.id);
    }
  }
  return shown;
}

void LayerItemGlassBox::SetAngleActive(int id, bool active) {
  const Ref<Node>& piece = angles.at(static_cast<size_t>(id - kFirstAngle));
  if (!piece) {
    return;
  }
  // Scaling keeps the piece's place in the sorting of the block, which a deactivation would lose in a build of the
  // game; develop builds switch it off so that the editor's tree shows what is drawn.
  if (App::DevelopMode()) {
    piece->SetActive(active);
    return;
  }
  piece->SetActive(true);
  piece->SetLocalScale(active ? Vec3(1, 1, 1) : Vec3(0, 0, 0));
}

void LayerItemGlassBox::RedrawNeighbourhood() const {
  const GameLogic* logic = GameLogic::Instance.Get();
  if (!logic) {
    return;
  }
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Position cell(m_position.x + dx, m_position.y + dy);
      if (!HasElement(cell.x, cell.y)) {
        continue;
      }
      const Ref<LayerItem> view = logic->GetLayerView(cell, GameElements::GlassBox);
      // The kind is checked because the cast below is unchecked.
      if (view && view->GetLayerType() == UseLayerType::GlassBox) {
        static_cast<LayerItemGlassBox&>(*view).ProcessAngles();
      }
    }
  }
}

void LayerItemGlassBox::SetActive(bool active) {
  // The redraw goes by the board's data, not by which views are active, so the board must already
  // reflect the change when this is called.
  RedrawNeighbourhood();
  LayerItem::SetActive(active);
}

// Column 3 sorts 6 above the layer's depth and column 4 sorts 8 above it; boxes of one column
// share an order.
void LayerItemGlassBox::RefreshOrder() {
  const GameLogic* logic = GameLogic::Instance.Get();
  const int layer = logic && logic->gameArea ? logic->gameArea->GetElementLayerIndex(GameElements::GlassBox) : 0;
  // Boxes further right draw over their left neighbours, where the outlines overlap.
  SetSortOrder(GameLogic::GetLayerDepth(layer) + 2 * m_position.x);
}

}  // namespace lh
