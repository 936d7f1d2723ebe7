/*
 * Tests the links that lead from cell to cell. Each kind is first checked link by link; drop paths
 * and roads are then gathered in a `LinkGraph`, which searches them for loops, since following a
 * loop would never end. Only links that passed their own checks enter a graph, because their cells
 * become array indexes there.
 */
#include <algorithm>
#include <array>

#include "stage/file/stage_check.h"

namespace lh {
namespace {

/// One kind of link between cells, which the board follows until it ends.
class LinkGraph {
 public:
  // Both ends must be cells of the board: they index arrays of `kBoardCells` entries.
  // `UnAvailablePos` has to be kept out by the caller.
  void Add(Position from, Position to) { m_links[from.ToInt()].push_back(to.ToInt()); }

  void CheckForLoops(StageCheck& check) {
    for (int gridId = 0; gridId < kBoardCells; ++gridId) {
      const std::string start = Position::CreatePosition(gridId).ToString();
      // The search stops at the first loop. Its cells are still marked `OnTheWay`, so later
      // answers from the same graph would mean nothing.
      if (!check.Require(!ReachesLoop(gridId), "the links from " + start + " run in a loop")) {
        return;
      }
    }
  }

 private:
  enum class Visit { Never, OnTheWay, Done };

  // Walks depth first. Meeting a cell that is still `OnTheWay` means the walk came back to itself:
  // with 3 to 5, 5 to 8 and 8 to 3, cell 3 is met again and the answer is true. A `Done` cell is
  // known to end, so shared tails are walked once.
  bool ReachesLoop(int gridId) {
    if (m_visits[gridId] != Visit::Never) {
      return m_visits[gridId] == Visit::OnTheWay;
    }
    m_visits[gridId] = Visit::OnTheWay;
    for (const int next : m_links[gridId]) {
      if (ReachesLoop(next)) {
        return true;
      }
    }
    m_visits[gridId] = Visit::Done;
    return false;
  }

  std::array<std::vector<int>, kBoardCells> m_links;
  std::array<Visit, kBoardCells> m_visits{};
};

void AddPathLink(StageCheck& check, LinkGraph& graph, Position cell, int link) {
  const Position linked = Position::CreatePosition(link);
  if (link != PathData::kNoLink && check.GridId(link) && check.Link(linked)) {
    graph.Add(cell, linked);
  }
}

void CheckPaths(StageCheck& check) {
  // The directions need separate graphs. A `toGrid` from A to B and the matching `fromGrids` entry
  // from B to A would look like a loop in a common one.
  LinkGraph forwards;
  LinkGraph backwards;
  for (const Position cell : check.Stage().Cells()) {
    if (const auto& path = check.Stage().Datas.target(cell.x, cell.y).Path) {
      check.In("Path" + cell.ToString());
      AddPathLink(check, forwards, cell, path->toGrid);
      for (const int feeder : path->fromGrids) {
        AddPathLink(check, backwards, cell, feeder);
      }
    }
  }
  forwards.CheckForLoops(check.In("toGrid"));
  backwards.CheckForLoops(check.In("fromGrids"));
}

void CheckPortals(StageCheck& check) {
  check.In("PortalMap");
  for (const auto& [gridId, portal] : check.Stage().PortalMap.target) {
    check.GridId(gridId);
    check.Link(portal.from);
    check.Link(portal.to);
  }
}

bool HoldsSupply(const StageData& stage, Position cell) {
  const auto& layers = stage.Datas.target(cell.x, cell.y).Grids;
  return std::ranges::any_of(layers, [](const GridData& layer) { return layer.element == GameElements::Supply; });
}

/// A robot walks its road to the end, and leaves the board at the dock there: a road must go on from floor to floor,
/// and end on a dock.
void CheckRoadEnd(StageCheck& check, Position cell, Position next) {
  const StageData& stage = check.Stage();
  if (next == Position::UnAvailablePos) {
    check.Require(HoldsSupply(stage, cell), "the road that ends at " + cell.ToString() + " has no dock (Supply) there");
    return;
  }
  check.Require(stage.Floors.target.Contains(next.ToInt()),
                "the road from " + cell.ToString() + " leads to " + next.ToString() + ", which has no floor");
}

void CheckFloors(StageCheck& check) {
  check.In("Floors");
  LinkGraph roads;
  for (const auto& [gridId, floor] : check.Stage().Floors.target) {
    check.Link(floor.last);
    // The grid id is tested before a position is made of it. A floor that fails is left out of the
    // road checks.
    if (!check.GridId(gridId) || !check.Link(floor.next)) {
      continue;
    }
    const Position cell = Position::CreatePosition(gridId);
    CheckRoadEnd(check, cell, floor.next);
    if (floor.next != Position::UnAvailablePos) {
      roads.Add(cell, floor.next);
    }
  }
  roads.CheckForLoops(check);
}

}  // namespace

void CheckLinks(StageCheck& check) {
  CheckPaths(check);
  CheckPortals(check);
  CheckFloors(check);
}

}  // namespace lh
