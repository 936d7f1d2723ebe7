// An explode box: eight colour slots on a square of cells, two for each of four colours. Each hit takes a slot; with
// the last the box explodes as a wide bomb. Boxes that empty close together explode one after another.

#include <memory>

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr GameElements kKind = GameElements::ExplodeBox;
constexpr int kLayerHp = 1;
constexpr int kBlastRange = 12;
/// How long an explosion holds back the next box's.
constexpr float kChainHold = 0.3f;
/// Each box that empties while others explode waits this much longer than the one before.
constexpr float kChainStep = 0.7f;
constexpr float kChainStart = 1;

constexpr std::array<TBlockColor, ExplodeBox::kSlots> kStartColors = {
    TBlockColor::Purple, TBlockColor::Purple, TBlockColor::Green,  TBlockColor::Green,
    TBlockColor::Pink,   TBlockColor::Pink,   TBlockColor::Yellow, TBlockColor::Yellow};

std::weak_ptr<GameArea> PlayedBoardHandle() {
  GameLogic* logic = GameLogic::Instance.Get();
  return logic ? std::weak_ptr<GameArea>(logic->gameArea) : std::weak_ptr<GameArea>();
}

/// The explosion has run long enough to let the next box in the chain go.
void ReleaseChain(const std::weak_ptr<GameArea>& board) {
  if (const auto area = board.lock()) {
    area->explodingBoxCount = std::max(0, area->explodingBoxCount - 1);
  }
}

Vec3 CentreOfSquare(Position topLeft) {
  return {GameLogic::GetXPos(topLeft.x) + GameLogic::BLOCKWIDTHHALF,
          -GameLogic::GetYPos(topLeft.y) - GameLogic::BLOCKHEIGHTHALF, 0};
}

}  // namespace

int ExplodeBox::GetCurrentHp() const {
  return static_cast<int>(
      std::count_if(color.begin(), color.end(), [](TBlockColor slot) { return slot != TBlockColor::None; }));
}

void ExplodeBox::InitBlock() {
  kinds::WriteLayer(point, kKind, kLayerHp);
  usingIndex.clear();
  usingColor.clear();
  InitColor();
}

void ExplodeBox::InitColor() {
  color = kStartColors;
}

TBlockColor ExplodeBox::GetRandomColor() {
  std::vector<int> left;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (color[slot] != TBlockColor::None) {
      left.push_back(slot);
    }
  }
  GameArea* area = kinds::PlayedBoard();
  if (left.empty() || !area) {
    return TBlockColor::None;
  }
  return color[left[static_cast<size_t>(area->m_gameRandom.Range(0, static_cast<int32_t>(left.size())))]];
}

void ExplodeBox::EatBlockStart(HitType hit, TBlockColor hitColor) {
  if (CollectAllColor()) {
    return;
  }
  const bool unaimed = hit == HitType::None && hitColor == TBlockColor::None;
  if (unaimed || GameUitil::IsPowerfulHitType(hit)) {
    hitColor = GetRandomColor();
  }
  if (hitColor == TBlockColor::None) {
    return;
  }
  // A slot chosen by a pending hit keeps its colour until that hit ends, so two hits may choose the same slot.
  for (int slot = kSlots - 1; slot >= 0; --slot) {
    if (color[slot] == hitColor) {
      PlayEatAnim(slot + 1);
      usingIndex.push_back(slot);
      return;
    }
  }
}

void ExplodeBox::PlayEatAnim(int slotNumber) {
  kinds::Animate(point, kKind, std::to_string(slotNumber));
  GameAudioManager::PlaySound("sound_explorebox_hit");
}

void ExplodeBox::EatBlockEnd() {
  if (!usingIndex.empty()) {
    color[usingIndex.front()] = TBlockColor::None;
    usingIndex.erase(usingIndex.begin());
  }
  usingColor.clear();
}

void ExplodeBox::Explode() {
  kinds::Collect(point, kKind, TBlockColor::None);
  kinds::Animate(point, kKind, "Ani_ExplodeBox_BombBefore");
  if (GameLogic* logic = GameLogic::Instance.Get()) {
    const Vec3 centre = CentreOfSquare(point);
    eating::PlayEffectOn(logic->m_capsPool, "Effect_ExplodeBox1", centre, Vec3{100, 100, 1});
    eating::PlayEffectOn(logic->m_capsPool, "Effect_ExplodeBox_Bomb", centre, Vec3{100, 100, 1});
  }
  Timer::AddDelayFunc(kChainHold, [board = PlayedBoardHandle()] { ReleaseChain(board); });
  GameAudioManager::PlaySound("sound_explorebox_break");
  if (GameArea* area = kinds::PlayedBoard()) {
    area->BombSquare("Effect_DoubleBomb", point, kBlastRange, kBlastRange, 0, false, HitType::Bomb, false);
  }
  DestroyBlock();
}

void ExplodeBox::DestroyBlock() {
  kinds::ClearLayer(point, kKind);
  kinds::Redraw(point);
}

void ListExplodeBox::EatBlockEnd(int x, int y) {
  const auto box = GetBlock(x, y);
  if (!box) {
    return;
  }
  box->EatBlockEnd();
  if (!box->CollectAllColor()) {
    return;
  }
  GameArea* area = kinds::PlayedBoard();
  const int emptying = area ? ++area->explodingBoxCount : 1;
  std::erase(explodeBoxs, box);
  if (emptying < 2) {
    box->Explode();
    return;
  }
  // The box has left the list; the delayed call keeps it, and lets it go if the level has gone meanwhile.
  const float wait = static_cast<float>(emptying) * kChainStep - kChainStart;
  Timer::AddDelayFunc(wait, [box, board = PlayedBoardHandle()] {
    if (!board.expired()) {
      box->Explode();
    }
  });
}

}  // namespace lh
