/*
 * Leans the colour weights towards one colour when the board is cramped or the player keeps
 * losing. InitSubWeight builds SubColorWeight as a base list plus one or two extra entries of a
 * favoured colour, and lastAddCount remembers how many. SetSubWeight later tells whether the
 * weights apply and withdraws one extra entry once the board has opened up.
 */
#include <algorithm>
#include <array>

#include "board/game_area.h"
#include "level/game_logic.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/flags/module_switch.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// More free cells than this, and the player needs no help.
constexpr int kMostFreeCellsHelped = 30;
/// Up to this many free cells, the favoured colour has two extra entries.
constexpr int kMostFreeCellsHelpedTwice = 20;
/// A player who has lost a stage more often than this in a row is helped whatever the board.
constexpr int kLossesBeforeRookieHelp = 6;
constexpr int kColorValues = static_cast<int>(TBlockColor::Super);

bool ProtectsRookie() {
  return ModuleSwitch::Instance().Get("ProtectRookies").IsActive() &&
         GameLogic::SameStageFailCount() > kLossesBeforeRookieHelp;
}

bool UnderBlocker(const std::vector<GridData>& layers) {
  return std::ranges::any_of(layers, [](const GridData& layer) {
    return GameUitil::IsFixedGrid(layer.element) || layer.element == GameElements::Foam ||
           layer.element == GameElements::HardTiles;
  });
}

bool HoldsBlock(const std::vector<GridData>& layers) {
  return std::ranges::any_of(layers, [](const GridData& layer) { return layer.element == GameElements::Block; });
}

}  // namespace

// False means no colour is favoured. Protected players skip the free cell test and get two extra
// entries.
bool GameArea::InitSubWeight() {
  SubColorWeight.clear();
  lastAddCount = 0;
  int extra = 2;
  if (ProtectsRookie()) {
    GA::LogEvent("Dynamicweights:open");
    FireBaseDimension::LogEvent("Dynamicweights_open");
  } else {
    const int freeCells = GetFreeBlockCount(true);
    if (freeCells > kMostFreeCellsHelped) {
      SubColorWeight.clear();
      return false;
    }
    extra = freeCells <= kMostFreeCellsHelpedTwice ? 2 : 1;
  }
  const std::vector<int> candidates = FavouriteCandidates();
  if (candidates.empty()) {
    return false;
  }
  lastAddCount = extra;
  const int favoured = candidates[m_gameRandom.Range(0, static_cast<int>(candidates.size()))];
  // The extras go at the end, where SetSubWeight can pop them. A base of {1, 1, 2} with 1 favoured
  // twice becomes {1, 1, 2, 1, 1}.
  SubColorWeight.insert(SubColorWeight.end(), extra, favoured);
  return true;
}

// Also fills SubColorWeight with the base list, so it must run before the extras are appended.
// Without configured weights every colour of the level is a candidate.
std::vector<int> GameArea::FavouriteCandidates() {
  std::vector<int> candidates;
  if (ColorWeight.empty()) {
    for (int color = 1; color <= ColorCount; ++color) {
      candidates.push_back(color);
    }
    if (SuperBlockLevel) {
      candidates.push_back(static_cast<int>(TBlockColor::Super));
    }
    SubColorWeight = candidates;
    return candidates;
  }
  SubColorWeight = ColorWeight;
  std::array<int, kColorValues + 1> entries{};
  for (const int color : ColorWeight) {
    if (color >= 1 && color <= kColorValues) {
      ++entries[color];
    }
  }
  // All colours that tie for the most entries qualify: {1, 1, 2, 3, 3} yields 1 and 3.
  const int most = *std::ranges::max_element(entries);
  for (int color = 1; color <= kColorValues; ++color) {
    if (entries[color] == most) {
      candidates.push_back(color);
    }
  }
  return candidates;
}

bool GameArea::SetSubWeight() {
  if (ProtectsRookie()) {
    return true;
  }
  const int freeCells = GetFreeBlockCount(false);
  if (freeCells > kMostFreeCellsHelped) {
    return false;
  }
  // With 21 to 30 free cells one extra is enough. Setting lastAddCount to 1 keeps later calls from
  // popping again.
  if (freeCells > kMostFreeCellsHelpedTwice && !SubColorWeight.empty() && lastAddCount == 2) {
    lastAddCount = 1;
    SubColorWeight.pop_back();
  }
  return true;
}

int GameArea::GetFreeBlockCount(bool init) {
  int count = 0;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (HasGridDatas(x, y) && !Curtains.InRange(x, y) && IsFreeCell(x, y, init)) {
        ++count;
      }
    }
  }
  return count;
}

// With init the layers decide, otherwise the tile now in the cell. The caller must have checked
// HasGridDatas, as the layers are dereferenced unchecked.
bool GameArea::IsFreeCell(int x, int y, bool init) const {
  if (init) {
    const std::vector<GridData>& layers = GridDatas[x][y]->Grids;
    return HoldsBlock(layers) && !UnderBlocker(layers);
  }
  const GameBlock* block = GetBlock(x, y);
  return block && GameUitil::IsBlock(block->element) && block->SelectAble(x, y);
}

}  // namespace lh
