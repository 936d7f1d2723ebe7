// The growing vine: any hit on a cell it covers cuts it back to its root, and a vine that went a whole move without a
// hit grows one cell further, into a free plain piece.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

constexpr int kCutSoundHp = 1;
constexpr int kGrowSoundHp = 2;

/// The leaves that fall from a cut cell, blown along the vine.
const char* CutEffect(TDirection dir) {
  switch (dir) {
    case TDirection::EDir_Up:
      return "Effect_VineTop";
    case TDirection::EDir_Down:
      return "Effect_VineUnder";
    case TDirection::EDir_Left:
      return "Effect_VineLeft";
    default:
      return "Effect_VineRight";
  }
}

void PlaySound(int hp) {
  const std::string sound = GameUitil::GetEatAudioStr(GameElements::GrowGrass, hp);
  if (!sound.empty()) {
    GameAudioManager::PlaySound(sound);
  }
}

/// Takes the cell from the first of the board's sets of free cells that holds it.
bool TakeFreeCell(GameArea& area, Position cell) {
  for (GameArea::PositionSet* free : {&area.m_normalPosList, &area.m_bombPosList, &area.m_specialBlockPosList}) {
    if (free->Remove(cell)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void GrowGrass::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::GrowGrass, 1, obstacles::Overwrite::UnlessHeld);
}

bool GrowGrass::SetData(const GameArea& area, int x, int y, int length, TDirection dir) {
  if (!obstacles::IsBoardCell(area, Position(x, y)) ||
      area.LayerOf(x, y, GameElements::GrowGrass).element == GameElements::GrowGrass) {
    return false;
  }
  point = Position(x, y);
  growDir = dir;
  coverLength = length;
  return true;
}

void GrowGrass::EatBlockStart(GameArea& area) {
  const Footprint cells = Cells();
  for (size_t step = 1; step < cells.size(); ++step) {
    const Position cell = cells[step];
    const Vec3 local(GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), 0.0f);
    obstacles::PlayBoardEffectAt(area, CutEffect(growDir), local);
  }
  coverLength = 0;
  PlaySound(kCutSoundHp);
  obstacles::RedrawCell(area, point);
  hitInStep = true;
}

void GrowGrass::Grow(GameArea& area) {
  if (hitInStep) {
    hitInStep = false;
    return;
  }
  if (!CanGrow(area)) {
    return;
  }
  ++coverLength;
  obstacles::RedrawCell(area, point);
  PlaySound(kGrowSoundHp);
}

bool GrowGrass::CanGrow(GameArea& area) const {
  const Position next = RunOfCells(point, growDir, coverLength + 1).back();
  if (!obstacles::IsBoardCell(area, next) || area.HasRope(next, growDir)) {
    return false;
  }
  return TakeFreeCell(area, next);
}

void GrowGrass::DestoryBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::GrowGrass);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh
