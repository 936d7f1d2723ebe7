// The obelisk: three cells tall, a hit point lost to each hit and one regained after a move without any. Its last hit
// fires it like a rainbow at the colour most common on the board.

#include <algorithm>

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "resources/game_audio_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

constexpr int kMaxHp = 3;

bool StandsOnCarpet(const GameArea& area, const Footprint& cells) {
  return std::ranges::any_of(cells,
                             [&](Position cell) { return area.HasGridElement(cell.x, cell.y, GameElements::Carpet); });
}

}  // namespace

void Obelisk::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Obelisk, hp, obstacles::Overwrite::UnlessHeld);
}

bool Obelisk::SetData(const GameArea& area, int x, int y, int hitPoints) {
  if (!obstacles::CellsFree(area, BlockOfCells(Position(x, y), 1, 3), area.Obelisks)) {
    return false;
  }
  point = Position(x, y);
  hp = hitPoints;
  return true;
}

void Obelisk::EatBlockStart(GameArea& area) {
  hited = true;
  if (hp < 1) {
    return;
  }
  if (--hp == 0) {
    ObeliskEatAColor(area);
  }
  obstacles::RedrawCell(area, point);
}

void Obelisk::OnStepChange(GameArea& area) {
  if (hited) {
    hited = false;
    return;
  }
  if (hp >= 1 && hp < kMaxHp) {
    ++hp;
    obstacles::RedrawCell(area, point);
  }
}

void Obelisk::ObeliskEatAColor(GameArea& area) const {
  const bool carpet = StandsOnCarpet(area, Cells());
  GameAudioManager::PlaySound(GameUitil::GetEatAudioStr(GameElements::Rainbow, 1));
  const TBlockColor color = area.GetMaxColor();
  const float effectLength =
      color == TBlockColor::None ? 0 : area.EatAColorTiles(color, point, GameElements::None, 0, carpet);
  GameLogic* logic = obstacles::ControllerOf(area);
  if (!logic || !LumenhalleApp::MatchConfig) {
    return;
  }
  const MatchConfig& timing = *LumenhalleApp::MatchConfig;
  const float duration = effectLength > 0 ? timing.RainbowEatDelayTime + timing.EatTime : timing.EatTime;
  logic->SetSpecialEffectState(TSpecialEffect::EEatAColor, duration, 0);
  logic->SetSpecialEffectColorAndPos(color, point);
}

namespace {

/// The obelisk's icon leaves from the middle of the stone, not from its top cell.
CollectLook StoneLook(const GameArea& area, Position top) {
  const Ref<Node> stone = obstacles::ViewObject(area, top, GameElements::Obelisk);
  if (!stone) {
    return {};
  }
  const Vec3 middle(stone->WorldPosition());
  return {.start = middle, .curtainStart = middle};
}

}  // namespace

void Obelisk::EatBlockEnd(GameArea& area) const {
  if (hp >= 1) {
    return;
  }
  if (!obstacles::CollectPiece(area, point, GameElements::Obelisk, StoneLook(area, point))) {
    PlayEatEffect(area);
  }
  DestroyBlock(area);
}

void Obelisk::PlayEatEffect(const GameArea& area) const {
  if (eating::IsSkin1()) {
    obstacles::PlayBoardEffect(area, "Effect_Obelisk", obstacles::BlockCentre(area, point, 1, 3),
                               GameUitil::GetEatAudioStr(GameElements::Obelisk, 0));
    return;
  }
  // Elsewhere a copy of the stone fades where it stood, while its cells are already free.
  const Ref<Node> stone = obstacles::ViewObject(area, point, GameElements::Obelisk);
  if (!stone) {
    return;
  }
  const Ref<Node> copy = stone->Clone(stone->Parent());
  eating::PlayTween("Obelisk_Eat", copy, [copy] {
    if (copy) {
      copy->Destroy();
    }
  });
}

void Obelisk::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Obelisk);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh
