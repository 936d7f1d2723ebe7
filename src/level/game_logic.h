#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "level/game_flow.h"
#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/board_size.h"
#include "stage/position.h"
#include "stage/stage_standard.h"

namespace lh {

class GameArea;
class GameBlock;
class LayerItem;
class Node;

/// The board-wide effect that runs while the flow is `EGameState_EffectTime`.
LH_ENUM(TSpecialEffect, ENone, EAllDirBig, EEatAColor, EResortEffect);

/// The level controller: it sets up the level of `GlobalVars::CurStageData` and runs it. The level state owns it.
///
/// The board calls it for what a player sees and hears (collect flights, blasts, beams) and for the obstacles' turns
/// at the end of a step. Until the controller is built those calls do nothing, which is what a board without views
/// needs anyway.
class GameLogic : public Tracked {
 public:
  LH_NESTED_ENUM(GameMode, Normal, League);

  static constexpr int BlockCountX = kBoardColumns;
  static constexpr int BlockCountY = kBoardRows;
  /// One cell, in world units: 1.1 cells of `GameBlock::BLOCK_SCALE`.
  static constexpr float BLOCKWIDTH = 110;
  static constexpr float BLOCKHEIGHT = 110;

  // The rectangle that the stage uses, with both ends included.
  // TODO(level): measure it as the level is set up.
  static inline int BlockXStart = 0;
  static inline int BlockXEnd = BlockCountX - 1;
  static inline int BlockYStart = 0;
  static inline int BlockYEnd = BlockCountY - 1;
  static int BlockAreaWidth() { return BlockXEnd - BlockXStart + 1; }
  static int BlockAreaHeight() { return BlockYEnd - BlockYStart + 1; }

  /// From the constructor until `UnloadGame`.
  static inline Ref<GameLogic> Instance;
  static inline GameMode m_gameMode = GameMode::Normal;
  /// The move statistics of the current level.
  static inline StageStandard Standard;

  // ---- Geometry
  /// The cell that many steps away; the caller checks the bounds.
  static Position GoTo(Position from, TDirection direction, int steps);
  static Position GoTo(int x, int y, TDirection direction, int steps) { return GoTo(Position(x, y), direction, steps); }
  static TDirection GetOtherDirection(TDirection direction);
  // TODO(level): the board panel's offset and the cell gap of the match settings.
  static float GetXPos(int column) { return BLOCKWIDTH * static_cast<float>(column) + BLOCKWIDTH / 2; }
  static float GetYPos(int row) { return BLOCKHEIGHT * static_cast<float>(row) + BLOCKHEIGHT / 2; }
  // TODO(level): the depths of the cell layers, and the sort order of each kind from its atlas.
  static int GetLayerDepth(int /*layer*/) { return 0; }
  static int GetElementSorting(GameElements /*element*/) { return 0; }
  /// The losses of the current stage in a row.
  static int SameStageFailCount();

  /// The booster that doubles every flying bomb is in use.
  bool IsUsingDoubleFly = false;

  // TODO(level): refuse a second instance; build the board.
  GameLogic() { Instance = this; }

  /// A negative seed leaves the choice to the stage.
  // TODO(level): set up, open, run and clear the level.
  void Init(int /*seed*/) {}
  void PlayStartEffect() {}
  void Update() {}
  void UnloadGame() { Instance = nullptr; }

  // TODO(level): the views of the board; until then a board of the controller has none.
  Vec3 GetTransPos(int /*x*/, int /*y*/) const { return {}; }
  Vec3 GetBigTransPos(int /*x*/, int /*y*/, int /*columns*/, int /*rows*/) const { return {}; }
  Ref<Node> GetBackTrans(Position /*cell*/) const { return {}; }

  // ---- Collects, effects and views
  // TODO(level): count towards the targets and fly the icons; answers as if nothing was wanted.
  bool AddCollect(int /*x*/, int /*y*/, GameElements /*element*/, TBlockColor /*color*/, float /*delay*/,
                  Callback<void()> /*onStart*/ = {}) {
    return false;
  }
  void AddHatCollect(int /*x*/, int /*y*/) {}
  void CollectFestivalCoin(int /*x*/, int /*y*/, float /*delay*/) {}
  void PlayCollectSnowEffect(int /*x*/, int /*y*/, float /*delay*/) {}
  void PlayEatEffect(GameBlock* /*tile*/, int /*x*/, int /*y*/) {}
  void PlayEatEffect(GameElements /*element*/, int /*x*/, int /*y*/, int /*hp*/, TBlockColor /*color*/) {}
  void GenGloveBlock(int /*x*/, int /*y*/, int /*hp*/) {}
  void ProcessGridSprites(int /*x*/, int /*y*/, const std::vector<GameElements>& /*leaveAlone*/ = {}) {}
  void RefreshCarpetSprite(int /*x*/, int /*y*/, bool /*checkNull*/, bool /*refreshGrid*/) {}
  void PlayCameraEffect(const std::string& /*name*/, Vec3 /*at*/, float /*delay*/) {}
  void BombExplodeEffect(const std::string& /*effect*/, const std::string& /*sound*/, Position /*cell*/,
                         int /*eatRange*/, int /*impactRange*/, float /*delay*/) {}
  void LineBombEffect(GameElements /*element*/, const std::string& /*sound*/, Position /*cell*/, float /*delay*/,
                      float /*length1*/, float /*length2*/) {}
  void AddGridFlash(Position /*cell*/, float /*delay*/) {}
  float EatAColorFlyEffect(Position /*start*/, Position /*target*/, GameElements /*special*/, float /*startDelay*/,
                           float /*rainbowDelay*/) {
    return 0;
  }
  void SetSpecialEffectState(TSpecialEffect /*effect*/, float /*duration*/, float /*delay*/) {}
  void SetSpecialEffectColorAndPos(TBlockColor /*color*/, Position /*cell*/) {}
  /// A random plain selectable piece not of that colour and not among those cells.
  Position FindRandomPos(TBlockColor /*exclude*/, const OrderedSet<Position>& /*excluded*/) {
    return Position::UnAvailablePos;
  }
  void LoadElementAtlas(int /*stage*/) {}
  /// Hides a named part of the view of the cell's layer that holds that kind, until the layer is drawn again.
  void HideLayerPart(Position /*cell*/, GameElements /*kind*/, const std::string& /*part*/) {}
  // TODO(level): the table of the cells' layer views; until then no cell has one.
  /// The view of the kind's layer at the cell.
  Ref<LayerItem> GetLayerView(Position /*cell*/, GameElements /*kind*/) const { return {}; }
  /// The same, taken out of the table.
  Ref<LayerItem> TakeLayerView(Position /*cell*/, GameElements /*kind*/) { return {}; }
  void PutLayerView(Position /*cell*/, GameElements /*kind*/, Ref<LayerItem> /*view*/) {}

  // ---- The obstacles' turns at the end of a step
  // TODO(level): spread, change and move the obstacles of the board.
  void GenChocolate() {}
  void GenUnderCream() {}
  void GenPudding() {}
  void ChangeColorBottleColor() {}
  void CandyBoxChange(int /*stepsLeft*/) {}
  void VirusMove() {}
  void ChessJump(bool /*forceClear*/) {}
  void CheckChess() {}
  void OnGameDropFinish() {}
  bool IsStageFinish() const { return false; }
  bool RandomHasFestival() const { return false; }

  std::shared_ptr<GameArea> gameArea;
  TGameFlow m_gameFlow = TGameFlow::EGameState_UnStart;
  TSpecialEffect m_curSpecialEffect = TSpecialEffect::ENone;
  /// The steps ran out; the stage is checked once nothing moves.
  bool needCheckStage = false;
  /// The colours are weighted to help a player who keeps losing.
  bool useSubWeight = false;
  /// Where tile views, mirror copies and piece effects go.
  Ref<Node> m_capsPool;
  OrderedMap<Position, Ref<Node>> portalToList;
  bool m_hasSupriseChest = false;
  /// Once, when the board hands control back to the player.
  Callback<void()> OnWaitUserAction;
  Event<GameElements> OnHittingSome;
  /// Each time a match makes a special piece.
  Callback<void()> OnGenBomb;
};

}  // namespace lh
