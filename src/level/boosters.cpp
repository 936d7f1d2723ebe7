#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/piece_views.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level/piece_at.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// The three boosters of a level, as the booster panel applies them to the board: the hammer hits a cell, the cross
// hammer clears its row and column, and the swap booster trades two neighbouring pieces without a step or a match.

namespace lh {
namespace {

constexpr Vec3 kEffectScale{100, 100, 1};
/// The hammer's blow lands this long after its effect starts.
constexpr float kHammerSoundDelay = 0.666f;
/// The swap booster's hand closes on the piece, and opens again.
constexpr float kHandClosesAt = 0.38f;
constexpr float kHandOpensAt = 0.87f;
/// The two pieces trade places on screen this long after the hand has started.
constexpr float kPiecesTradeAfter = 0.4f;
/// Lifted above the panel's mask, which sits at this sorting order.
constexpr int kAboveBoosterMask = 100;

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

bool IsSelectablePiece(const GameArea& area, Position cell) {
  const GameBlock* piece = PieceAt(area, cell);
  return piece && piece->SelectAble(cell.x, cell.y);
}

/// Plays a hammer's effect over the cell; how long it lasts (0 when it cannot play).
float PlayHammerEffect(const std::string& effectName, const std::string& sound, Position cell) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!EffectManager::Instance || !logic || !logic->m_capsPool) {
    return 0;
  }
  if (IsSkin1()) {
    GameAudioManager::PlaySound(sound, kHammerSoundDelay);
  }
  const auto effect = EffectManager::Instance->CreateEffect<AnimationEffect>(effectName);
  effect->SetClip("AniBigHammer");
  effect->SetTarget(logic->m_capsPool, true);
  effect->SetLocalPosition({std::trunc(GameLogic::GetXPos(cell.x)), -std::trunc(GameLogic::GetYPos(cell.y)), 0});
  effect->SetScale(kEffectScale);
  effect->Play();
  return effect->GetDuration();
}

/// A fruit or chess piece on its way cannot be hit.
bool IsMovingFruitOrChess(const GameBlock* piece) {
  return piece && (piece->Element() == GameElements::Fruit || piece->Element() == GameElements::Chess) &&
         piece->MoveAble();
}

void TradeContents(GameBlock& a, GameBlock& b) {
  const GameElements element = a.Element();
  a.SetElement(b.Element(), false);
  b.SetElement(element, false);
  std::swap(a.color, b.color);
  std::swap(a.hp, b.hp);
}

DVec3 WorldOf(const GameBlock* piece) {
  return piece && piece->m_blockTransform ? piece->m_blockTransform->WorldPosition() : DVec3();
}

void ShowOnItsCell(GameBlock* piece, Position cell) {
  if (!piece) {
    return;
  }
  piece->RefreshPrefab();
  piece->RefreshBlockSprite();
  piece->SetTransPosition(GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), static_cast<float>(-cell.y));
}

void SetHandSprite(Ref<Node> hand, const std::string& sprite) {
  AppExtensions::SetSprite(AppExtensions::FindComponent<SpriteRenderer>(hand, "BigExchange"), sprite);
}

/// Slides the piece's picture from `from` to its cell; `then` runs as it arrives, also when there is nothing to slide.
void SlideIn(GameBlock* piece, DVec3 from, DVec3 to, Action then) {
  const Ref<Node> part = piece && piece->m_animation ? piece->m_animation->GetNode() : Ref<Node>();
  if (!part) {
    then();
    return;
  }
  const Action arrive = [part, then] {
    if (part) {
      part->SetLocalPosition({0, 0, 0});
    }
    then();
  };
  AgileManager::Mode2("ExchangeBlockMove", part).MoveFromTo(from, to).OnAllComplete(arrive).Play();
}

}  // namespace

bool GameLogic::HammerEat(Position pos) {
  if (!gameArea->HasGridDatas(pos.x, pos.y) || IsMovingFruitOrChess(PieceAt(*gameArea, pos))) {
    return false;
  }
  const float duration = PlayHammerEffect("Effect_BigHammer", "sound_hammereat", pos);
  gameArea->EatBlock(pos, false)->Dely(duration / 2)->HitBy(HitType::Item)->Start();
  return true;
}

bool GameLogic::CrossHammerEat(Position pos) {
  if (!gameArea->HasGridDatas(pos.x, pos.y)) {
    return false;
  }
  const float duration = PlayHammerEffect("Effect_BigBombhammer", "sound_crosshammereat", pos);
  gameArea->LineCross1(pos, duration / 2);
  return true;
}

void GameLogic::ShowSwitchItemEffect(Position position) {
  m_switchCurPos = position;
  if (GameBlock* piece = PieceAt(*gameArea, position)) {
    piece->RefreshOrder(kAboveBoosterMask);
  }
  for (int i = 0; i < 4; ++i) {
    const Position neighbour = GoTo(position, static_cast<TDirection>(i), 1);
    const bool target = gameArea->HasGridDatas(neighbour.x, neighbour.y) && IsSelectablePiece(*gameArea, neighbour);
    m_switchSelectPos[i] = target ? neighbour : Position::UnAvailablePos;
    if (target) {
      PieceAt(*gameArea, neighbour)->RefreshOrder(kAboveBoosterMask);
    }
    if (const Ref<Node>& marker = m_switchSelectItems[i]) {
      if (target) {
        marker->SetLocalPosition({GetXPos(neighbour.x), -GetYPos(neighbour.y), 0});
      }
      marker->SetActive(target);
    }
  }
}

void GameLogic::HideSwitchItemEffect() {
  if (GameBlock* piece = PieceAt(*gameArea, m_switchCurPos)) {
    piece->RefreshOrder(0);
  }
  for (size_t i = 0; i < m_switchSelectPos.size(); ++i) {
    if (GameBlock* piece = PieceAt(*gameArea, m_switchSelectPos[i])) {
      piece->RefreshOrder(0);
    }
    m_switchSelectPos[i] = Position::UnAvailablePos;
    AppExtensions::SetActive(m_switchSelectItems[i], false);
  }
}

bool GameLogic::ExchangeItemUse(Position pos1, Position pos2) {
  GameBlock* piece1 = PieceAt(*gameArea, pos1);
  GameBlock* piece2 = PieceAt(*gameArea, pos2);
  // Input stays open during a cascade, so a piece chosen a moment ago may have gone: then nothing is spent.
  if (!piece1 || !piece2) {
    return false;
  }
  TradeContents(*piece1, *piece2);
  const DVec3 from = WorldOf(piece1);
  const DVec3 to = WorldOf(piece2);
  PlayExchangeHand(from, to);
  const Ref<GameBlock> block1 = gameArea->m_blocks[pos1.x][pos1.y];
  const Ref<GameBlock> block2 = gameArea->m_blocks[pos2.x][pos2.y];
  Timer::AddDelayFunc(kPiecesTradeAfter, ForThisPlay([this, pos1, pos2, block1, block2] {
                        ShowTradedPieces(pos1, pos2, block1, block2);
                      }));
  return true;
}

void GameLogic::PlayExchangeHand(DVec3 from, DVec3 to) {
  State* state = LevelWindows::CurrentState();
  const Ref<Node> hand =
      state ? state->Pool.CreatePrefab("Effect_BigExchange", GameObjectPool::CacheLevel::NoRelease) : Ref<Node>();
  if (!hand) {
    return;
  }
  AgileManager::Mode1("ExchangeBlockHand")
      .Object(hand)
      .TimeAction(kHandClosesAt,
                  [](Ref<Node> object) {
                    SetHandSprite(object, "g_big_exchange_1");
                    if (IsSkin1()) {
                      piece_views::PlaySound("sound_switchitem");
                    }
                  })
      .TimeAction(kHandOpensAt, [](Ref<Node> object) { SetHandSprite(object, "g_big_exchange"); })
      .MoveFromTo(from, to)
      .Play();
}

void GameLogic::ShowTradedPieces(Position pos1, Position pos2, Ref<GameBlock> block1, Ref<GameBlock> block2) {
  // A piece that went during the hand's flight is skipped; the board still looks for lines.
  GameBlock* piece1 = PieceAt(*gameArea, pos1) == block1.Get() ? block1.Get() : nullptr;
  GameBlock* piece2 = PieceAt(*gameArea, pos2) == block2.Get() ? block2.Get() : nullptr;
  ShowOnItsCell(piece1, pos1);
  ShowOnItsCell(piece2, pos2);
  const DVec3 at1 = WorldOf(piece1);
  const DVec3 at2 = WorldOf(piece2);
  SlideIn(piece1, at2, at1, [] {});
  SlideIn(piece2, at1, at2, ForThisPlay([this, pos1, pos2] {
            gameArea->MatchGameZone();
            gameArea->TryEatFruit(pos1.x, pos1.y, 0);
            gameArea->TryEatFruit(pos2.x, pos2.y, 0);
          }));
}

std::vector<Position> GameLogic::GetItemCanUsePos() {
  std::vector<Position> cells;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      const Position cell(x, y);
      const GameBlock* piece = gameArea->GetBlock(x, y);
      const bool lastSwap = cell == m_selectedPos[0] || cell == m_selectedPos[1];
      if (piece && piece->Element() == GameElements::Block && piece->SelectAble(x, y) && !lastSwap && !piece->hasSnow &&
          !piece->hasFestival) {
        cells.push_back(cell);
      }
    }
  }
  return cells;
}

Position GameLogic::FindRandomPos(TBlockColor exclude, const OrderedSet<Position>& excluded) {
  std::vector<Position> candidates;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      const Position cell(x, y);
      const GameBlock* piece = gameArea->GetBlock(x, y);
      const bool candidate = piece && !gameArea->changeAgileUsingPosList.Contains(cell) && piece->SelectAble(x, y) &&
                             (exclude == TBlockColor::None || piece->color != exclude) &&
                             piece->Element() == GameElements::Block && !excluded.Contains(cell);
      if (candidate) {
        candidates.push_back(cell);
      }
    }
  }
  if (candidates.empty()) {
    return Position::UnAvailablePos;
  }
  return candidates[gameArea->m_gameRandom.Next(0, static_cast<int>(candidates.size()))];
}

}  // namespace lh
