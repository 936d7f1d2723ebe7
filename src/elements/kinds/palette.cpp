// The palette: a well for each of the first five colours, filled by a hit of its colour; full, it is collected.

#include <algorithm>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {
namespace {

// The layer only marks the cell as taken; progress is kept in hitColors, so the value written here
// does not fall as wells fill.
constexpr int kPaletteLayerHp = 1;

/// The well of the colour; -1 for a colour that has none (blue, the super colour, none at all).
int WellOf(TBlockColor color) {
  // Wells follow the enum's order from Purple: Purple gives 0, the colour two places on gives 2,
  // and an offset outside 0 to kColors - 1 gives -1.
  const int well = static_cast<int>(color) - static_cast<int>(TBlockColor::Purple);
  return well >= 0 && well < static_cast<int>(Palette::kColors) ? well : -1;
}

TBlockColor ColorOfWell(size_t well) {
  return static_cast<TBlockColor>(static_cast<int>(TBlockColor::Purple) + static_cast<int>(well));
}

}  // namespace

void Palette::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Palette, kPaletteLayerHp, obstacles::Overwrite::Always);
}

bool Palette::SetData(const GameArea& area, int x, int y) {
  if (!area.HasGridDatas(x, y) || area.Palettes.InRange(x, y)) {
    return false;
  }
  point = Position(x, y);
  return true;
}

bool Palette::CollectAllColor() const {
  return GetCurrentHP() == 0;
}

int Palette::GetCurrentHP() const {
  // Hit points are the wells still empty: with two of five filled this is 3, and 0 means full.
  return static_cast<int>(std::count(hitColors.begin(), hitColors.end(), false));
}

TBlockColor Palette::GetRandomColor(GameArea& area) const {
  std::vector<TBlockColor> empty;
  for (size_t well = 0; well < hitColors.size(); ++well) {
    if (!hitColors[well]) {
      empty.push_back(ColorOfWell(well));
    }
  }
  // Returns without a draw, so a full palette does not advance the random stream.
  if (empty.empty()) {
    return TBlockColor::Purple;
  }
  return empty[static_cast<size_t>(area.m_gameRandom.Range(0, static_cast<int32_t>(empty.size())))];
}

void Palette::EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor) {
  if (CollectAllColor()) {
    return;
  }
  // A powerful hit, or one with neither type nor colour, fits any well; the draw is made among the
  // empty ones, so such a hit fills one. A coloured hit changes nothing when its well is filled
  // already or its colour has none.
  const bool anyWell =
      GameUitil::IsPowerfulHitType(hitType) || (hitType == HitType::None && hitColor == TBlockColor::None);
  const int well = WellOf(anyWell ? GetRandomColor(area) : hitColor);
  if (well < 0 || hitColors[static_cast<size_t>(well)]) {
    return;
  }
  hitColors[static_cast<size_t>(well)] = true;
  obstacles::RedrawCell(area, point);
}

void Palette::EatBlockEnd(GameArea& area) const {
  if (!CollectAllColor()) {
    return;
  }
  GameLogic* logic = obstacles::ControllerOf(area);
  // When the palette is not counted, or no controller plays the board, the hide flight shows it
  // leaving instead. The layer is cleared in either case.
  const bool counted = logic && logic->AddCollect(point.x, point.y, GameElements::Palette, TBlockColor::None, -1);
  if (!counted) {
    PlayEatEffect(area);
  }
  DestoryBlock(area);
}

void Palette::PlayEatEffect(const GameArea& area) const {
  const GameLogic* logic = obstacles::ControllerOf(area);
  const Ref<Node> anchor = logic ? logic->GetBackTrans(point) : Ref<Node>();
  const Vec3 from = anchor ? Vec3(anchor->WorldPosition()) : (logic ? logic->GetTransPos(point.x, point.y) : Vec3());
  obstacles::PlayHide(GameElements::Palette, "Palette_Hide", from);
}

void Palette::DestoryBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Palette);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh
