/*
 * Plays the obstacles' turns on the level's tiles. New elements, colours and hit points are
 * written into the tiles at once; for viruses, chess pieces and gloves the picture catches up
 * later, as flights cross the board and their landing callbacks redraw the tiles. Chess and glove
 * moves also enter their cells in changeAgileUsingPosList and hold m_magicAgileCount up until they
 * land. Climbing takes two calls: CheckChess fills m_needJumpChess and ChessJump works it off.
 * Virus and chess swaps end in MatchGameZone, since the displaced pieces may now form a match.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level/level_windows.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// The obstacles that live on tiles and act between the player's moves: viruses trade places with a piece beside them,
// chess pieces climb, gloves spread, colour bottles and candy boxes change.

namespace lh {
namespace {

using E = GameElements;

// The order decides which neighbour a random index stands for, so another order gives other virus
// moves from the same stream.
constexpr std::array kNeighbours = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                    TDirection::EDir_Left};
/// A virus that moves sideways lands this far above its new cell, and drops into it with its idle animation.
constexpr float kVirusSideLift = 60;
constexpr int kMoverDepth = 1001;
constexpr int kMovedDepth = 1000;
/// The piece that a chess piece passes follows it this much later.
constexpr float kChessFollowDelay = 0.2f;
constexpr int kGloveSpreads = 2;

/// The virus's look for its hit points.
Ref<Node> TakeVirus(int hp) {
  // Switches on the one child, group1 to group3, whose number equals hp: hp 2 shows group2 and
  // hides the other two. An hp outside 1 to 3 leaves all three off.
  const Ref<Node> virus = TakeFromPool("VirusPrefab", GameObjectPool::CacheLevel::NoCache);
  for (int look = 1; virus && look <= 3; ++look) {
    AppExtensions::SetActive(AppExtensions::FindTransform(virus, "group" + std::to_string(look)), look == hp);
  }
  return virus;
}

bool HoldsFixedElement(const GameArea& area, int x, int y) {
  return std::ranges::any_of(GameUitil::FixedGridElements,
                             [&](GameElements element) { return area.HasGridElement(x, y, element); });
}

/// A cell of the used rectangle whose tile the turns may move: it has data, no curtain and nothing fixed over it.
GameBlock* MovableTile(const GameArea& area, int x, int y) {
  if (!area.HasGridDatas(x, y) || area.Curtains.InRange(x, y) || HoldsFixedElement(area, x, y)) {
    return nullptr;
  }
  return area.GetBlock(x, y);
}

/// Calls `visit` with every tile of the used rectangle, column by column.
template <class Visit>
void ForEachTile(const GameArea& area, Visit&& visit) {
  // Both ends belong to the rectangle. The visiting order shows in the results:
  // ChangeColorBottleColor draws colours as it goes, so another order would hand the draws to
  // other bottles.
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (GameBlock* tile = area.GetBlock(x, y)) {
        visit(*tile, Position(x, y));
      }
    }
  }
}

/// The tile may move and shows again, as a flight lands on it.
void Release(GameBlock* tile) {
  if (tile) {
    tile->SetMoveAble(true);
    tile->SetVisible(true);
  }
}

Vec3 Lifted(Vec3 at) {
  return {at.x, at.y + kVirusSideLift, 0};
}

bool IsSideways(Position from, Position to) {
  const TDirection direction = GameUitil::GetDirFromPos(from, to);
  return direction == TDirection::EDir_Right || direction == TDirection::EDir_Left;
}

}  // namespace

// ---- Viruses

void GameLogic::VirusMove() {
  // Lists the viruses first and moves them afterwards. A virus that moved right or down during the
  // scan would be met again in its new cell and move twice.
  GameArea& area = *gameArea;
  std::vector<std::pair<Position, int>> viruses;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      GameBlock* tile = MovableTile(area, x, y);
      if (!tile) {
        continue;
      }
      // A virus that was hit stays where it is this time.
      if (std::exchange(tile->hitInStep, false)) {
        continue;
      }
      if (tile->element == E::Virus) {
        viruses.emplace_back(Position(x, y), tile->hp);
      }
    }
  }
  if (viruses.empty()) {
    return;
  }
  // One counter for the whole turn, held by shared pointer because the landing callbacks that use
  // it run after this call.
  const auto inFlight = std::make_shared<int>(0);
  for (const auto& [virus, hp] : viruses) {
    MoveVirus(virus, hp, inFlight);
  }
}

// Trades the virus with a random neighbour that is playable and not roped off. Special pieces are
// considered only when no plain one can be reached. The tiles swap contents at once and stay
// hidden while two pictures fly in opposite directions.
void GameLogic::MoveVirus(Position virus, int hp, const std::shared_ptr<int>& inFlight) {
  GameArea& area = *gameArea;
  std::vector<Position> normal;
  std::vector<Position> special;
  for (const TDirection direction : kNeighbours) {
    const Position next = GoTo(virus, direction, 1);
    if (!area.CheckPosAvailable(next) || area.HasRope(next, direction)) {
      continue;
    }
    if (area.m_normalPosList.Contains(next)) {
      normal.push_back(next);
    } else if (area.m_bombPosList.Contains(next)) {
      special.push_back(next);
    }
  }
  if (normal.empty() && special.empty()) {
    return;
  }
  const bool toNormal = !normal.empty();
  const std::vector<Position>& choices = toNormal ? normal : special;
  // The upper bound is left out, so three choices give index 0, 1 or 2. The chosen cell then
  // leaves its list, which keeps another virus of this turn from picking it too.
  const Position target = choices[static_cast<size_t>(area.m_gameRandom.Next(0, std::ssize(choices)))];
  (toNormal ? area.m_normalPosList : area.m_bombPosList).Remove(target);
  GameBlock* virusTile = area.GetBlock(virus.x, virus.y);
  GameBlock* targetTile = area.GetBlock(target.x, target.y);
  if (!virusTile || !targetTile || targetTile->m_state != BlockState::Normal) {
    return;
  }
  const E piece = targetTile->element;
  const TBlockColor pieceColor = targetTile->color;
  const int pieceHp = targetTile->hp;
  targetTile->SetElement(E::Virus, true);
  targetTile->hp = hp;
  targetTile->color = TBlockColor::None;
  virusTile->SetElement(piece, true);
  virusTile->hp = pieceHp;
  virusTile->color = pieceColor;
  for (GameBlock* tile : {virusTile, targetTile}) {
    tile->SetMoveAble(false);
    tile->SetVisible(false);
  }
  // From (3, 5) to (4, 5) is sideways, so the flight ends 60 above the new cell; from (3, 5) to
  // (3, 4) it ends on the cell itself.
  const bool sideways = IsSideways(virus, target);
  const Vec3 from = GetTransPos(virus.x, virus.y);
  const Vec3 to = GetTransPos(target.x, target.y);
  LevelFlight{
      .agileName = sideways ? "Virus_MoveHor" : "Virus_MoveVer",
      .object = TakeVirus(hp),
      .from = from,
      .to = sideways ? Lifted(to) : to,
      .sound = "sound_virusmove",
      .depth = kMoverDepth,
      .onComplete = ForThisPlay([this, target] {
        // The cell was free while the virus flew: its tile may have gone.
        if (GameBlock* landed = gameArea->GetBlock(target.x, target.y)) {
          Release(landed);
          landed->RefreshBlockSprite();
          landed->PlayIdleAnimation();
        }
      }),
  }
      .Play();
  LevelFlight{
      .agileName = sideways ? "Virus_BlockMoveHor" : "Virus_BlockMoveVer",
      .object = TakeCollectIcon(GameUitil::GetElementImgStr(piece, pieceColor, 1), false),
      .from = to,
      .to = from,
      .depth = kMovedDepth,
      .onStart = [inFlight] { ++*inFlight; },
      .onComplete = ForThisPlay([this, virus, inFlight] {
        // Only displaced pieces are counted, not viruses. With three in the air the landings count
        // 2, 1, 0, and the last one runs MatchGameZone once for them all.
        --*inFlight;
        if (GameBlock* landed = gameArea->GetBlock(virus.x, virus.y)) {
          Release(landed);
          landed->RefreshBlockSprite();
        }
        if (*inFlight == 0) {
          gameArea->MatchGameZone();
        }
      }),
  }
      .Play();
}

// ---- Chess pieces

void GameLogic::CheckChess() {
  // Queues the chess pieces that are fit to climb and moves nothing. The queue is added to, not
  // rebuilt, so pieces still waiting stay in it.
  const GameArea& area = *gameArea;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      GameBlock* tile = MovableTile(area, x, y);
      if (!tile || tile->element != E::Chess) {
        continue;
      }
      // In a stack only the top piece is queued: with chess in rows 3, 4 and 5, rows 4 and 5 see
      // chess above them and are passed over.
      const GameBlock* above = area.CheckPosAvailable(x, y - 1) ? area.GetBlock(x, y - 1) : nullptr;
      if (above && above->element == E::Chess) {
        continue;
      }
      // A piece below that is still falling or about to go would leave the chess piece hanging.
      bool settling = false;
      // Looks down to the last row of the full board, not just to BlockYEnd. An unsettled tile
      // with 2 or more hit points does not hold the climb back.
      for (int below = y + 1; below < BlockCountY; ++below) {
        const GameBlock* under = area.GetBlock(x, below);
        settling = settling || (under && under->m_state != BlockState::Normal && under->hp < 2);
      }
      if (!settling) {
        m_needJumpChess.emplace_back(tile);
      }
    }
  }
}

bool GameLogic::ChessPosCanJump(int x, int y) {
  const GameArea& area = *gameArea;
  const Position up(x, y - 1);
  if (area.changeAgileUsingPosList.Contains(Position(x, y)) || area.changeAgileUsingPosList.Contains(up) ||
      !area.CheckPosAvailable(up) || area.HasRope(up, TDirection::EDir_Up)) {
    return false;
  }
  const GameBlock* above = area.GetBlock(up.x, up.y);
  if (!above || above->m_state != BlockState::Normal || above->IsImpacting() || above->element == E::Chess) {
    return false;
  }
  // A tile that is not selectable blocks the climb, except for ice cages and walls, which a chess
  // piece can pass.
  return above->SelectAble(up.x, up.y) || above->element == E::IceCage || above->element == E::Wall;
}

// Decides all climbs first and plays them afterwards, so each is judged on the board as it stood
// before the batch. A piece that cannot climb yet stays queued for a later call, unless forceClear
// empties the queue at the end.
void GameLogic::ChessJump(bool forceClear) {
  OrderedSet<Position> jumps;
  for (size_t index = 0; index < m_needJumpChess.size();) {
    GameBlock* chess = m_needJumpChess[index].Get();
    if (!chess || chess->m_state != BlockState::Normal) {
      m_needJumpChess.erase(m_needJumpChess.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    // An impacting piece gets no cell and so stays queued. A second entry for a cell already in
    // jumps stays too: Add refuses it, and the cell jumps only once.
    const Position cell = chess->IsImpacting() ? Position::UnAvailablePos : FindTile(chess->id);
    if (!cell.IsAvailable() || !ChessPosCanJump(cell.x, cell.y) || !jumps.Add(cell)) {
      ++index;
      continue;
    }
    m_needJumpChess.erase(m_needJumpChess.begin() + static_cast<std::ptrdiff_t>(index));
  }
  for (const Position cell : jumps) {
    JumpChess(cell);
  }
  if (forceClear) {
    m_needJumpChess.clear();
  }
}

// Searches by id because the queue stores tiles and not their cells. The scan cannot stop early,
// so the test on found keeps the first match.
Position GameLogic::FindTile(int id) const {
  Position found = Position::UnAvailablePos;
  ForEachTile(*gameArea, [&](const GameBlock& tile, Position cell) {
    if (tile.id == id && !found.IsAvailable()) {
      found = cell;
    }
  });
  return found;
}

void GameLogic::JumpChess(Position chess) {
  GameArea& area = *gameArea;
  const Position up(chess.x, chess.y - 1);
  GameBlock* toBlock = area.GetBlock(up.x, up.y);
  GameBlock* fromBlock = area.GetBlock(chess.x, chess.y);
  if (!toBlock || !fromBlock || toBlock->m_state != BlockState::Normal) {
    return;
  }
  toBlock->SetMoveAble(false);
  fromBlock->SetMoveAble(false);
  // Two cells and two counts, of which each landing gives back one. Until then ChessPosCanJump and
  // GenGloveBlock pass these cells over.
  area.changeAgileUsingPosList.Add(chess);
  area.changeAgileUsingPosList.Add(up);
  area.m_magicAgileCount += 2;
  const std::string chessLook = GameUitil::GetElementImgStr(fromBlock->element, fromBlock->color, fromBlock->hp);
  const std::string pieceLook = GameUitil::GetElementImgStr(toBlock->element, toBlock->color, toBlock->hp);
  // Spare copies carry the exchange: copying the piece straight into fromBlock would wipe the
  // chess piece before toBlock could take it.
  GameBlock chessState;
  chessState.Copy(*fromBlock);
  GameBlock pieceState;
  pieceState.Copy(*toBlock);
  fromBlock->Copy(pieceState);
  toBlock->Copy(chessState);
  // Each copy lands once, and gives back its cell of the lock.
  const auto land = [this](Position released) {
    --gameArea->m_magicAgileCount;
    gameArea->changeAgileUsingPosList.Remove(released);
    gameArea->ResetchangeAgileUsingPos();
  };
  const auto hideUntilLanded = [this](Position cell) {
    return ForThisPlay([this, cell] {
      // The contents are already swapped, so the tile that a picture leaves is rebuilt for its new
      // piece and hidden until the other picture lands there.
      if (GameBlock* tile = gameArea->GetBlock(cell.x, cell.y)) {
        tile->RefreshPrefab();
        tile->RefreshBlockSprite();
        tile->SetVisible(false);
      }
    });
  };
  LevelFlight{
      .agileName = "ChessMove",
      .image = chessLook,
      .from = GetTransPos(chess.x, chess.y),
      .to = GetTransPos(up.x, up.y),
      .sound = "sound_virusmove",
      .depth = kMoverDepth,
      .onStart = hideUntilLanded(chess),
      .onComplete = ForThisPlay([this, up, land] {
        Release(gameArea->GetBlock(up.x, up.y));
        land(up);
        // A climb that ends on an exit takes the piece off the board, as a fall onto one does.
        gameArea->TryEatFruit(up.x, up.y, 0);
      }),
  }
      .Play();
  LevelFlight{
      .agileName = "ChessMove_Block",
      .image = pieceLook,
      .from = GetTransPos(up.x, up.y),
      .to = GetTransPos(chess.x, chess.y),
      .delay = kChessFollowDelay,
      .depth = kMovedDepth,
      .onStart = hideUntilLanded(up),
      .onComplete = ForThisPlay([this, chess, land] {
        Release(gameArea->GetBlock(chess.x, chess.y));
        land(chess);
        gameArea->MatchGameZone();
      }),
  }
      .Play();
}

// ---- Gloves

void GameLogic::GenGloveBlock(int x, int y, int hp) {
  // Turns up to two different plain pieces into gloves, anywhere in the used rectangle. Locked
  // cells are left out, so a piece that another glove is flying to is not chosen again.
  GameArea& area = *gameArea;
  std::vector<Position> candidates;
  for (int row = BlockYStart; row <= BlockYEnd; ++row) {
    for (int column = BlockXStart; column <= BlockXEnd; ++column) {
      const GameBlock* tile = area.GetBlock(column, row);
      if (tile && !area.changeAgileUsingPosList.Contains(Position(column, row)) && tile->SelectAble(column, row) &&
          tile->element == E::Block) {
        candidates.emplace_back(column, row);
      }
    }
  }
  const int spreads = std::min(kGloveSpreads, static_cast<int>(candidates.size()));
  for (int spread = 0; spread < spreads; ++spread) {
    const int pick = area.m_gameRandom.Range(0, std::ssize(candidates));
    const Position cell = candidates[static_cast<size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    FlyGlove(Position(x, y), cell, hp);
  }
  // Each glove that found no cell is made up for with collects. With one candidate and hp 3 the
  // loop runs (2 - 1) * 4 = 4 times; with none, 8 times.
  const int collectsPerMiss = hp == 3 ? 4 : 2;
  for (int missed = 0; missed < (kGloveSpreads - spreads) * collectsPerMiss; ++missed) {
    AddCollect(x, y, E::Gloves, TBlockColor::None, -1);
  }
}

// Makes the tile a glove before the flight starts, once the old piece has been collected;
// GenGloveBlockEnd redraws it at the landing. The new glove has one hit point less than hp, so 3
// gives 2.
void GameLogic::FlyGlove(Position from, Position to, int hp) {
  GameArea& area = *gameArea;
  if (GameBlock* tile = area.GetBlock(to.x, to.y)) {
    AddCollect(to.x, to.y, tile->element, tile->color, -1);
    tile->SetElement(E::Gloves, false);
    tile->color = TBlockColor::None;
    tile->hp = hp - 1;
    tile->SetMoveAble(false);
    area.changeAgileUsingPosList.Add(to);
    ++area.m_magicAgileCount;
  }
  LevelFlight{
      .agileName = "FruitBox_Fly",
      .object = TakeCollectIcon(GameUitil::GetElementImgStr(E::Gloves, TBlockColor::None, hp - 1), true),
      .from = GetTransPos(from.x, from.y),
      .to = GetTransPos(to.x, to.y),
      .onComplete = ForThisPlay([this, to, hp] {
        GenGloveBlockEnd(to.x, to.y, hp);
        GameAudioManager::PlaySound("sound_hitgloves");
      }),
  }
      .Play();
}

void GameLogic::GenGloveBlockEnd(int x, int y, int /*hp*/) {
  if (GameBlock* tile = gameArea->GetBlock(x, y)) {
    tile->RefreshBlockSprite();
  }
  // The lock was taken as the glove left, so it is given back even when the tile has gone since.
  --gameArea->m_magicAgileCount;
  gameArea->ResetchangeAgileUsingPos();
}

// ---- Colour bottles and candy boxes

void GameLogic::ChangeColorBottleColor() {
  // A bottle with genInStep set sits this pass out and has the flag cleared, so it can change in
  // the next one. Other elements keep their flag, as the element is tested first.
  GameArea& area = *gameArea;
  bool changed = false;
  ForEachTile(area, [&](GameBlock& tile, Position cell) {
    if (tile.element != E::ColorBottle || std::exchange(tile.genInStep, false)) {
      return;
    }
    // The current colour joins the list before the draw. With ColorCount 4 a fresh bottle's list
    // reaches GetRandomColor holding 1, 2 and then 3 colours; at 4 it is emptied and the round
    // starts over.
    tile.usedColorList.push_back(tile.color);
    if (std::ssize(tile.usedColorList) >= area.ColorCount) {
      tile.usedColorList.clear();
    }
    const TBlockColor color = area.GetRandomColor(true, tile.usedColorList);
    if (EffectManager::Instance && tile.m_blockTransform) {
      EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_BottleChange" + GameUitil::GetTBlockColorStr(color))
          ->SetTarget(tile.m_blockTransform, true)
          ->Play();
    }
    tile.PlayAnimation("BottleChangecolor");
    ChangeColor(cell, color);
    changed = true;
  });
  if (changed) {
    GameAudioManager::PlaySound("sound_paintcup");
  }
}

void GameLogic::ChangeColor(Position cell, TBlockColor color) {
  if (GameBlock* tile = gameArea->GetBlock(cell.x, cell.y)) {
    tile->color = color;
    tile->RefreshBlockSprite();
  }
}

// Flips each box between hp 2 and hp 1. Going down to 1 happens at any step count, going back to 2
// only with more than one step left: at stepsLeft 1 a box with hp 1 stays as it is.
void GameLogic::CandyBoxChange(int stepsLeft) {
  bool met = false;
  ForEachTile(*gameArea, [&](GameBlock& tile, Position /*cell*/) {
    if (tile.element != E::CandyBox || std::exchange(tile.genInStep, false)) {
      return;
    }
    // Set even for a box that then stays as it is, so the sound does not prove that a box changed.
    met = true;
    if (tile.hp == 2) {
      tile.hp = 1;
      tile.PlayAnimation("CandyBox_Show");
    } else if (stepsLeft > 1) {
      tile.hp = 2;
      tile.PlayAnimation("CandyBox_Close");
    }
  });
  if (met) {
    GameAudioManager::PlaySound("sound_paintcup");
  }
}

}  // namespace lh
