#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_random.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"
#include "platform/scene/routine.h"
#include "stage/board_size.h"
#include "stage/stage_data.h"

namespace lh {

class GameBlock;
class GameLogic;
class LayerItem;
class LogicBlock;
struct ExchangeReslut;

/// The board of a level: the 13 by 9 tiles and cells, the copy of the stage that play changes, the flags and work
/// lists of the move being resolved, and the board's own random stream.
///
/// Every rule of the board is an operation of this one class; its sources are split by what they do (board/setup.cpp,
/// board/gravity.cpp, ...). It has no virtual operations and no views of its own: a board built with `GameArea(int)`
/// plays without views, a level controller, sounds or collection, for the automatic tester, which derives from it and
/// reads its state as a friend.
///
/// Cells are `[x][y]`, x the column from the left and y the row from the top; pieces fall towards y + 1.
class GameArea {
 public:
  class GridEatingItem;
  class GridEating;
  class MatchResult;
  struct MatchPoint;
  class ElementCounter;
  class GameCounter;

  template <class T>
  using Grid = std::array<std::array<T, kBoardRows>, kBoardColumns>;
  using PositionSet = OrderedSet<Position>;

  /// Objects that are never destroyed during play, lent to boards and given back. Tiles and eat items are shared by
  /// every board of the process unless a board is given pools of its own.
  template <class T>
  class Pool {
   public:
    /// The oldest free object, or a new one from `make`.
    T* Take(const std::function<std::unique_ptr<T>()>& make);
    /// The oldest free object; the pool must not be empty.
    T* TakeFree();
    /// Keeps a new object that is in use now.
    T* Own(std::unique_ptr<T> object) {
      m_allFreeInOrder = false;
      return m_owned.emplace_back(std::move(object)).get();
    }
    /// Keeps a new object as free.
    T* Adopt(std::unique_ptr<T> object);
    void Give(T* object) {
      m_allFreeInOrder = false;
      m_free.push_back(object);
    }
    /// Every object is free again, the oldest first: for a pool whose lent objects are forgotten by whoever took them.
    void ReclaimAll();
    const std::deque<T*>& Free() const { return m_free; }
    bool empty() const { return m_free.empty(); }

   private:
    std::vector<std::unique_ptr<T>> m_owned;
    std::deque<T*> m_free;
    /// Nothing was taken, given or added since the last `ReclaimAll`, which therefore has nothing to do: the tester
    /// reclaims before each move it tries, and most take nothing.
    bool m_allFreeInOrder = false;
  };

  /// What boards share: the pools and the cells' eat stacks.
  struct Pools {
    Pools();
    ~Pools();
    Pool<GameBlock> blocks;
    Pool<GridEatingItem> eatingItems;
    Grid<std::unique_ptr<GridEating>> gridEatings;
  };

  static constexpr int kPoolBlocks = 200;
  static constexpr int kPoolEatingItems = 100;
  static constexpr int kMatchScratch = 13;
  /// A match of two crossing lines records up to 1 + 8 + 12 cells.
  static constexpr int kMatchRecordSlots = 21;

  /// The pools of the process, made on first use.
  static Pools& SharedPools();
  /// The cached position of every cell.
  static const Grid<Position>& GPos();

  GameArea();
  /// The same, for the automatic tester's board.
  explicit GameArea(int temp);
  ~GameArea();
  GameArea(const GameArea&) = delete;
  GameArea& operator=(const GameArea&) = delete;

  /// Fills the pools the first time; afterwards frees every pooled tile and empties every eat stack.
  void Init();

 private:
  void FillPools();
  void FreePooledBlocks();
  void ReturnAllEatItems();

 public:
  // ---- Set-up from a stage and clean-up (board/setup.cpp)
  void RefreshStageData(const StageData& data, int seed);
  void SetSeed(int seed);
  void InitPathDropEffectData();
  void ClearArea();
  void ClearLogic();
  void ClearProcessingGrid();
  int LeftSteps() const { return leftSteps; }
  /// Announces the change on a stage limited by steps, and asks for the stage check when none are left.
  void LeftSteps(int value);
  /// Puts the used columns in a new random order: one draw for each column, in the order they are in now.
  void ShuffleColumns();

 private:
  void TuneSteps();
  void SeedFromStage(const StageData& data, int seed);
  void CopyStageRules(const StageData& data);
  void CopyStageCells(const StageData& data);
  void CopyStageObstacles(const StageData& data);
  /// Lists the starts and ends of the drop paths, column by column.
  void ListDropPaths();
  std::vector<Vec3> PathEffectPoints(Position start) const;
  Vec3 CellWorldPosition(Position cell) const;
  /// Gives every item waiting on the cell's eat stacks back to the pool, the top first.
  void ReturnEatItems(int x, int y);

 public:
  // ---- Dynamic colour weights (board/color_weights.cpp)
  bool InitSubWeight();
  bool SetSubWeight();
  int GetFreeBlockCount(bool init);

 private:
  /// Starts the helped colour list from the weights, and gives the colours that may be favoured.
  std::vector<int> FavouriteCandidates();
  /// A plain piece that the player could move, or at the start one that the stage places in the open.
  bool IsFreeCell(int x, int y, bool init) const;

 public:
  // ---- The frame and tile motion (board/frame.cpp)
  void Update();
  void ProcessBlockOffsetMove(int x, int y);
  bool KeepDropDown(int x, int y, bool checkRopes);
  void ProcessBlockMoveEnd(int x, int y);
  void SetSlantDropingLock(int x, int value);
  bool IsProcessingGrid() const { return !m_processingGrid.empty(); }
  void PushProcessingGrid(int gridId) { m_processingGrid.push_back(gridId); }
  void PopProcessingGrid();
  /// The level's flow is `EGameState_Playing`; always, for a board without a level controller.
  bool IsFlowPlaying() const;

 private:
  void UpdateCell(int x, int y);
  void UpdateBlock(int x, int y, GameBlock& block);
  void UpdateNewSpecial(int x, int y, GameBlock& block);
  void ProcessEatStacks(int x, int y);
  /// Gravity moved something since the last end of step, and now nothing moves, eats or runs.
  bool IsStepSettled(bool moved) const;
  void EndStepUnlessCascade();
  void UpdateChess();
  void MoveStraight(int x, int y, GameBlock& block, float elapsed);
  void FallAlongPath(int x, int y, GameBlock& block, float elapsed);
  /// False while the tile is still on its way along the path links.
  bool MoveOnPathLinks(int x, int y, GameBlock& block, PathData& path, float moved);
  /// The cells from `start` to `end` along the path, both counted; 0 when the path does not lead there.
  int PathCellsBetween(Position start, Position end) const;
  void Arrive(GameBlock& block);
  bool KeepDropDownOnPath(int x, int y, bool checkRopes) const;
  bool KeepDropDownStraight(int x, int y, bool checkRopes) const;
  bool IsSlideOpen(int column, int row) const;
  bool IsColumnFreeToDrop(int column) const;
  std::string LandingAnimation(int x, int y) const;
  /// Only the topmost tile of a run of one colour in a column looks for a match where it lands.
  bool StartsLandingSearch(int x, int y, const GameBlock& block) const;
  bool MatchAfterLanding(int x);

 public:
  // ---- Queries, pools and clean-up (board/queries.cpp)
  /// Whether the cell is on the board and has layers; with `deepCheck`, whether one of them holds something. Asked
  /// for every neighbour the tester scores, so kept here where it is inlined.
  bool HasGridDatas(int x, int y, bool deepCheck = false) const {
    if (!CheckPosAvailable(x, y) || !GridDatas[x][y] || GridDatas[x][y]->Grids.empty()) {
      return false;
    }
    return !deepCheck || HoldsAnyLayer(x, y);
  }
  bool CheckPosAvailable(int x, int y) const { return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows; }
  bool CheckPosAvailable(Position p) const { return CheckPosAvailable(p.x, p.y); }
  Position GetGamePos(int gridId) const;
  Position GetGamePos(int x, int y) const;
  bool HasUnEliminateElement(int x, int y) const;
  void SetRobotDir(int gridId, TDirection dir);
  void DestroyBlock(Position position, GameElements type);
  void RefreshDropPath();
  int GetElementCountInArea(GameElements element, TBlockColor color) const;
  int GetCollMinusCountInArea(GameElements element, TBlockColor color) const;
  void RefreshSpecialCollect();
  /// A new tile bound to this board, with the next tile id.
  GameBlock* CreateBlock();
  /// A free tile from the pool, freed, bound to this board and activated.
  GameBlock* GetFreeCapBlock();
  void MakeBlockFree(int x, int y);
  void MakeEatingItemFree(GridEatingItem* item);
  GridEating& GetGridEating(int x, int y) const;
  GameBlock* GetBlock(int x, int y) const;
  LogicBlock* GetBlock(Position p) const;
  /// The layer in which the stage keeps the kind, of an existing cell.
  GridData& LayerOf(int x, int y, GameElements kind);
  const GridData& LayerOf(int x, int y, GameElements kind) const;

 private:
  bool HoldsAnyLayer(int x, int y) const;

 public:
  // ---- Swaps and hints (board/swap.cpp)
  bool CheckGridExchangeAble(Position p);
  ExchangeReslut CanExchange(Position p1, Position p2, bool helpCheck);
  bool HasRope(Position pos, TDirection dir) const;
  std::shared_ptr<Rope> GetRope(int x, int y) const;
  void PlayRopeCantExchangeEffect(Position blockPos, TDirection moveDir);
  void TryExchange(Position p1, Position p2);

 private:
  /// Neither cell diagonally below holds a tile that is still on its way.
  bool LowerNeighboursSettled(Position p) const;
  bool SwapIsRefused(const ExchangeReslut& record) const;
  void DecideSpecialSwap(ExchangeReslut& record, bool helpCheck) const;
  void DecidePlainSwap(ExchangeReslut& record, bool helpCheck);
  void ShowRopeRefusal(Position cell, bool horizontal, bool flipped, int value);

 public:
  // ---- Carrying out a move (board/move.cpp)
  void ProcessExchange(const ExchangeReslut& er);
  void OnExchangeSuccess();
  TBlockColor GetMaxColor() const;
  GameElements GetSpecialElement(Position p) const;
  void ResetchangeAgileUsingPos();
  /// Notes which obstacles the end of the step must grow, spread or turn.
  void SetStepFlags();

 private:
  void ResolvePlainSwap(const ExchangeReslut& er, bool carpet);
  void CombineSpecialPieces(const ExchangeReslut& er, bool carpet);
  void FireSwappedRainbow(const ExchangeReslut& er, bool carpet);
  void MergeSpecialPieces(const ExchangeReslut& er, bool carpet);
  /// What two special pieces other than rainbows do together, around `centre`.
  void FireCombination(GameElements e1, GameElements e2, Position centre, float delay);
  void PlaySpecialMerge(Position p1, Position p2, const std::string& icon);

 public:
  // ---- Matches and special pieces (board/match.cpp)
  MatchResult ValidateMatch3(Position toPos, Position fromPos, TBlockColor fromColor);
  MatchResult ValidateMatch3(Position position);
  bool Match3(Position position);
  bool MatchGameZone();
  bool IsHaveLine(Position position);
  void SideMatch(int x, int y, TBlockColor color, bool weakSideMatch);
  TBlockColor GetBlockColor(Position p) const;
  bool HasGridElement(int x, int y, GameElements element) const;
  ElementCounter& GetElementCounter(GameElements element);
  /// Whether a swap may bring another piece into the cell: it exists, and is empty or holds a colourable tile that is
  /// not being eaten.
  bool ValidateBlockToExchange(Position p) const;

 private:
  using CellList = std::array<Position, kMatchRecordSlots>;
  enum class SideHit { Skip, Plain, Colored, FromSide };

  /// Whether the cell lies in the footprint of an obstacle of that kind.
  bool InFootprint(GameElements kind, int x, int y) const;
  /// Counts a matched tile as eaten; whether a collect target took it.
  bool CollectMatchedTile(GameBlock& tile, Position cell);
  void CreateSpecialPiece(const MatchResult& match, const CellList& cells, int count, TBlockColor color, bool carpet);
  void ShowSpecialPieceMade(GameBlock& tile, Position cell, GameElements piece, bool carpet);
  void MergeIntoSpecialPiece(GameBlock& special, Position specialCell, const CellList& cells, int count);
  void HitFloorUnderSpecialPiece(Position cell);
  void SuperMatch(const MatchResult& match, const CellList& cells, int count, bool carpet);
  void SuperBlast(const MatchResult& match, const CellList& cells, int count, float delay);
  void SuperSpecials(GameElements piece, const CellList& cells, int count, float delay, bool carpet);
  SideHit SideHitOf(Position from, Position next, TBlockColor color, bool weakSideMatch) const;
  SideHit SideHitOnTile(Position from, Position next, TBlockColor color) const;

 public:
  // ---- Flying bombs and ropes (board/fly_bomb.cpp)
  void StartFlyBomb(Position starPos, float dely, GameElements flySpecial, bool bombSelf, bool again, HitType hitBy);
  Position GetFlyBombTarget(Position startPos);
  int GetFlyBombScore(int x, int y, Position startPos, bool forceCheck, bool finishCarpet);
  /// The index of the first target that counts this element in this colour, or -1.
  int32_t GetCollectTargetIndex(GameElements element, TBlockColor color) const;
  bool CollectedAvailableCrapet() const;
  bool HasFruitLine(int x, int y, int& reduce) const;
  bool HasFruitInPatch(int x, int y, int& reduce) const;
  bool IsEmptyGridExcptionCarpet(int x, int y) const;
  Position GetBigBlockRealPos(int x, int y, GameElements element) const;
  void HitRope(Position pos, float delay, bool hitRight, bool hitDown);

 private:
  /// Where a flight ends, where its marker shows, and how large the marker is.
  struct FlightEnd {
    Vec3 point;
    Vec3 marker;
    Vec3 scale;
  };

  /// Keeps later flights away from the cell, and from the roads and vines that start there.
  void ExcludeFromFlyBombs(Position cell);
  /// Starts the flight that is seen; whether there is one.
  bool LaunchFlight(Position starPos, Position target, float dely);
  FlightEnd FlightEndOf(const GameLogic& logic, Position target) const;
  void AimFlyBombHit(Position starPos, Position target, float flight, GameElements payload, bool releaseOnHit);
  void FireFlyBombPayload(Position target, GameElements payload);
  bool IsFlyBombCandidate(Position cell) const;
  int VineScore(int x, int y);
  /// The tile that counts for the score: none under a stone or in a glass box.
  const GameBlock* ScoredTile(int x, int y) const;
  /// What the tile adds; none when the cell is worth nothing at all.
  std::optional<int> TileScore(const GameBlock* tile, int x, int y) const;
  int LayerScore(int x, int y) const;
  int GlassBoxScore(int x, int y) const;
  int NoteBookScore(int x, int y) const;
  std::optional<int> BigBlockScore(int x, int y);
  std::optional<int> BoxScore(int x, int y) const;
  /// The level collects the kind, whatever its colour, and wants more of it.
  bool WantsMore(GameElements element) const;
  void ShowRopeCut(Position pos, int value, float delay, bool lowerEdge);

 public:
  // ---- The eat queue and eating (board/eat_queue.cpp, board/eat_cell.cpp, board/eat_frame.cpp)
  /// The oldest free eat item, lent to this board; a new one when the pool is dry.
  GridEatingItem* GetFreeEatingItem();
  /// Picks what a hit at the cell meets first; the caller sets the hit and starts it. With `isFruit` the hit passes
  /// the cell's tile by.
  GridEatingItem* EatBlock(int x, int y, bool isFruit = false);
  GridEatingItem* EatBlock(Position position, bool isFruit = false) {
    return EatBlock(position.x, position.y, isFruit);
  }
  /// Lays carpet on the cell; whether it was laid.
  bool GenCarpet(int x, int y, float delay);
  /// The hit points of the element's layer at the cell.
  int GetGridElementHp(int x, int y, GameElements element) const;
  /// Takes one hit point from the element at the cell; whether it had one.
  bool ReduceGridElementHp(int x, int y, GameElements element);
  /// Runs the due phase of the top hit of the cell's tile stack; whether it left the stack.
  bool ProcessBlockEatChanges(int x, int y);
  /// Runs the due phase of the top hit of the cell's layer stack.
  void ProcessPowerDownEatChanges(int x, int y);

  // ---- Special pieces and chain effects (board/special_effects.cpp, board/chain_effects.cpp)
  /// A blast of a diamond (or a square) of `eatRange` around the cell.
  void BombSquare(const std::string& effect, Position position, int eatRange, int impactRange, float delay,
                  bool eatSelf, HitType hitBy, bool square);
  /// Every piece of the colour, first turned into `exchangeSpecial` when there is one; colour None sweeps the board.
  void EatAColor(TBlockColor color, Position startPos, GameElements exchangeSpecial, Position exchangePos, float delay,
                 HitType hitBy, bool doubleCauseSuper);
  /// One line from the cell in one direction; the cells walked when an incense stopped it, else 0.
  int EatDirLine(Position startPos, float startDelay, float intervalTime, TDirection dir, HitType hitBy,
                 bool needGenCarpet);
  /// The row of a line piece, both ways from the cell.
  void EatLineHorizontal(Position pos, float delay, HitType hitBy);
  /// The column of a line piece, both ways from the cell.
  void EatLineVertical(Position pos, float delay, HitType hitBy);
  /// The cell, its row and its column.
  void LineCross1(Position startPos, float dely);
  /// A line-and-bomb: `dir` 2 the row (with the rows beside it when `extraEat`), 3 the column, -1 both.
  void EatALLDirLine(Position startPos, bool extraEat, float startDelay, float intervalTime, int dir);
  /// The rainbow's hits on the tiles of one colour, each with its beam from the start; the length of its effect.
  float EatAColorTiles(TBlockColor color, Position startPos, GameElements exchangeSpecial, float delay, bool carpet);

 private:
  /// Two rainbows' hits on every cell, in a wave; the length of its effect.
  float EatWholeBoard(Position startPos, Position exchangePos, bool carpet, bool doubleCauseSuper);

 public:
  // ---- Gravity and drop paths (board/gravity.cpp, board/path_gravity.cpp, board/drop_cells.cpp)
  /// A newborn tile waits this far outside the board until its fall begins.
  static constexpr int kHiddenDropOffset = -100000;
  /// One gravity pass: moves every tile that can move now and refills the birth cells; whether anything moved.
  bool DropDown(float addTime);
  bool NormalDropDown();
  bool PathDropDown();
  bool DropDownStraight(int startX);
  bool DropDownPortal(int x);
  bool DropDownSlant(int startX);
  bool DropDownByPath(int x, int y);
  bool DropDownPortalByPath(int x, int y);
  bool DropDownSlantByPath(int x, int y);
  /// Whether the cell can take a falling tile.
  bool CheckPosCanDropDown(int x, int y) const;
  bool HasDownRope(int x, int y) const;
  bool HasRightRope(int x, int y) const;
  bool CanDropSlant(int x, int y) const;
  bool RopeLockSlantDownLeft(int x, int y) const;
  bool RopeLockSlantDownRight(int x, int y) const;
  bool HasFlag(int x, int y, GridFlag flag) const;
  bool HasFixedElement(int x, int y) const;

 private:
  GameElements LayerElementOf(int x, int y, GameElements kind) const;
  bool HoldsFixedGridElement(int x, int y, bool layeredKindsOnly) const;
  bool InsideLargeObstacle(int x, int y) const;
  static float DropSpaceSeconds();
  bool SweepStraight();
  bool FirstColumnThat(bool (GameArea::*move)(int));
  GameBlock* MoveBlockTo(Position from, Position to);
  void StartFall(GameBlock& tile, Position at, Position from);
  int LowestStraightTarget(int x, int y) const;
  bool FallStraight(int x, int y);
  bool RefillColumn(int x, int birthRow);
  void PlayPortalEffect(Position exit);
  void TransferThroughPortal(Position entrance, Position exit);
  bool SlantTargetOpen(int x, int y) const;
  bool CanSlideFrom(int x, int y, bool towardsRight) const;
  // Path gravity (board/path_gravity.cpp)
  PathData* PathAt(Position cell) const;
  std::optional<Position> PathNext(Position cell) const;
  bool EdgeBlocked(Position a, Position b) const;
  bool PathOpensTo(Position from, Position to) const;
  bool SweepPathEnds();
  bool FirstPathStartThat(bool (GameArea::*move)(int, int));
  bool FallAlongPath(Position cell);
  static void AdvanceFeederTurn(PathData& path);
  bool BirthChainFrom(Position birth);
  Position PortalArrivalFrom(Position exit) const;
  std::vector<Position> SlantCandidatesFor(Position cell) const;
  void SlideOntoPath(Position cell, const std::vector<Position>& candidates);

 public:
  // ---- Refill, births and colours (board/refill.cpp)
  /// Puts a new tile in the cell, as the birth cell's rules choose; false when it makes none, or (with `avoidLine`)
  /// when every colour would complete a line.
  bool CreateBlock(int x, int y, int birthX, int birthY, bool avoidLine, bool init);
  /// The census counter of an element kind, made on first use (board/element_counter.cpp).
  GameCounter& GetGameCounter(GameElements element);
  /// Whether new tiles are born in the cell; on a stage without any birth entry, the top row.
  bool HasBirth(int x, int y) const;
  bool CheckBirth(int x, int y, GameElements element) const;
  bool CanGenBlock(int x, int y) const;
  bool HasElementBirth(GameElements element) const;
  void AddBirth(int x, int y, GameElements special);
  std::shared_ptr<SpecialEditorDropConfig> GetSpecialDrop(GameElements element) const;
  TBlockColor GetRandomColor();
  TBlockColor GetRandomColor(bool excludeSuper, const std::vector<TBlockColor>& excludeColor);
  TBlockColor GetNextColor(TBlockColor color) const;
  bool HasPreSettingColorBlock(int x, int y) const;
  void SetGridElement(int x, int y, GameElements element, int hp, TBlockColor color, GameLayer layer);
  TBlockColor GetGridElementColor(int x, int y, GameElements element) const;
  void CalcElementsCount();
  int GetCarpetCollectCount() const;
  bool CorrectColorCollect(TBlockColor blockColor, TBlockColor checkColor, GameElements element) const;
  /// The board whose rules a birth follows: the level controller's, or this one without a controller.
  const GameArea& LiveBoard() const;

 private:
  struct Birth {
    GameElements kind;
    TBlockColor color;
  };
  bool HasAnyBirthEntry() const;
  std::optional<Birth> ChooseBirth(int birthX, int birthY, bool avoidLine, bool init);
  Birth DropSpecial(ElementCounter& counter);
  TBlockColor CorrectBirthColor(int x, int y, GameElements kind, TBlockColor color, bool init);
  GameBlock* PlaceNewTile(int x, int y, GameElements kind, TBlockColor color, bool init);
  bool RecolourOutOfLines(int x, int y, GameBlock& tile);
  int LayerIndexOfKind(int x, int y, GameElements element) const;
  const GridData* LayerOfKind(int x, int y, GameElements element) const;
  void CountCell(int x, int y);

 public:
  // ---- End of step (board/step_end.cpp)
  /// The end of a step, once the board has settled: robots walk, obstacles take their turns, the player goes on.
  void OnDropEnd();
  void RefreshPublicCanUsePosList();
  void OnDropEndResetLogicFlag(int x, int y);
  bool NeedProcessGrid(int x, int y, GameElements element) const;
  void OnStageFinished();

 private:
  void StartChargedRobots();
  void RunObstacleTurns();
  /// The turns that the level controller takes for cream, under-cream, colour bottles, candy boxes and pudding.
  void RunControllerTurns();
  /// Viruses and chess pieces move; whether they did.
  bool MovePiecesForStep();
  /// Moles and flowers that no hit reached this step grow back.
  void RecoverUnhitObstacles();
  void RecoverUnhitMole(int x, int y);
  void RecoverUnhitFlower(int x, int y);
  void RedrawCell(int x, int y);
  void HandBackToPlayer();
  PositionSet* TakeOverListFor(int x, int y);
  /// For a kind that covers several cells, or lives in no layer of its own: whether it covers the cell.
  std::optional<bool> InsideObstacleOfKind(int x, int y, GameElements element) const;

 public:
  // ---- Moving obstacles (board/moving_obstacles.cpp)
  bool CheckAndSetDuckMovePos(Position position, bool& isSamePos);
  void ProcessDuckMove(Position position);
  std::vector<Position> GetRobotRoads(Position position) const;
  Routine ProcessRobotMove(int gridId, int moveStep);
  int GetRobotPower(Position position) const;
  bool InRobotMovingRoads(Position position) const;
  bool CanEatCandle() const;
  void EatCandle();
  bool TryEatFruit(int x, int y, float delay);
  void ProcessLinkEat(Position position);
  float GetBlockEatingStartTime(int x, int y) const;

 private:
  void ChooseDuckCell(Position duck, Position cell);
  /// The foam under a duck is always hit as the duck leaves or stays.
  void HitFoamUnderDuck(Position position, bool duckStays);
  void ShowDuckAt(Position from, Position target);
  void ClearLayer(Position cell, GameElements kind);
  void CrushUnderRobot(Position cell);
  void StepRobotOnto(Position cell, Position next);
  void TurnRobot(LayerItem& robot, Position cell, Position next);
  /// Moves the robot's view to the next cell; how long that takes.
  float PlayRobotMove(LayerItem& robot, Position cell, Position next);
  bool HasPendingHit(Position cell) const;
  bool FloorGoesOn(Position cell) const;
  void StopRobotAt(LayerItem& robot, Position start, Position cell);
  /// The robot disappears into its supply station; how long that takes.
  float HideRobotInSupply(LayerItem& robot, Position cell, bool stepsLeft);
  void CollectRobot(const Ref<LayerItem>& robot, Position start, Position cell, bool stepsLeft);
  /// The end of a robot's road: it disappears into the supply station and counts for its target.
  Routine EnterSupply(Ref<Tracked> board, Ref<LayerItem> robot, Position start, Position cell, bool stepsLeft);
  void PassLinkHit(Position link);

 public:
  // ---- Census (board/census.cpp)
  int GetElementCount(GameElements element, TBlockColor color, bool exceptOther) const;
  int GetElementLayerIndex(GameElements element) const;
  void CalcelementCount();

 private:
  /// The kinds that the stage's records answer for without a look at the cells.
  std::optional<int> CountFromRecords(GameElements element, TBlockColor color) const;
  int CountStones(TBlockColor color) const;
  int CountSafesWithGold() const;
  int CountGlassBoxes() const;
  /// What obstacles will still produce of the kind.
  int CensusBase(GameElements element, bool exceptOther) const;
  /// The most that the stage's drop rules for the kind let fall.
  int PlannedDrops(GameElements element) const;
  int CountOnCells(GameElements element, TBlockColor color) const;
  int CountInCell(int x, int y, GameElements element, TBlockColor color) const;

 public:
  // ---- Back to a stage record, for the level editor (board/to_stage.cpp)
  /// Writes the board as it stands into `GlobalVars::CurStageData`, and returns that record. Cells keep sharing
  /// their drop paths with the board.
  std::shared_ptr<StageData> ConvertDataToStage() const;

  // ---- The stage, as play changes it
  ::lh::StageType StageType = ::lh::StageType::Normal;
  int StageNum = 0;
  int StageDuration = 0;
  int TotalStep = 0;
  int leftSteps = 0;
  int UseSteps = 0;
  int ColorCount = 0;
  /// 0 when the seed came from the clock.
  int Seed = 0;
  int RewardCoin = 0;
  bool StartWithoutDrop = false;
  bool HoldingStage = false;
  bool SuperBlockLevel = false;
  bool UsePathDrop = false;
  int RecommendedBoosterIndex = 0;
  bool CloseSubWeight = false;
  std::array<CollectItem, StageData::kTargetSlots> CollectTargets;
  std::array<int, StageData::kStarScores> StarScore{};
  std::vector<int> ColorWeight;
  std::vector<int> SubColorWeight;
  std::array<int, kElementCount> ElementLayerIndex{};
  /// Empty where the cell is a hole.
  Grid<std::optional<DataItem>> GridDatas;
  ListIntArray GridSettings;
  ListIntArray Births;
  StageData::DropConfigs DropConfigs = StageData::DropConfigs(kElementCount);
  DictPortal PortalMap;
  StageData::GridIds FruitExitMap;
  DictFlyBombTarget FlyBombTargets;
  DictSpBoxTarget SpBoxTargets;
  DictFruitBoxTarget FruitBoxTargets;
  ListNoteBook NoteBooks;
  ListMachine Machines;
  ListChocolateBig ChocolateBigs;
  ListChocolateMedium ChocolateMediums;
  ListObelisk Obelisks;
  ListFrame Frames;
  ListPalette Palettes;
  ListFourFlower FourFlowers;
  DictFlower Flowers;
  ListColorMachine ColorMachines;
  ListLampSocket LampSockets;
  ListCurtain Curtains;
  ListSnowMaker SnowMakers;
  ListGrowGrass GrowGrasses;
  ListBandTape BandTapes;
  ListHardMachine HardMachines;
  ListIceBox IceBoxes;
  DictRope Ropes;
  DictSafeBox Safeboxes;
  DictBlueBasket BlueBaskets;
  DictFloor Floors;
  DictIceCage IceCages;
  OrderedSet<int> Snows;
  DictWall Walls;
  OrderedSet<int> GlassBoxes;
  DictSpBox SpBoxes;
  ListJuiceBox JuiceBoxs;
  ListCupsBox CupsBoxs;
  ListFruitBox FruitBoxs;
  ListFridge Fridges;
  ListScrollPainting ScrollPaintings;
  ListExplodeBox ExplodeBoxs;
  DicCrucible Crucibles;
  StageData::GridIds BlueBasketLine;
  StageData::GridIds CrucibleLine;
  bool CloseColorBottleChangeColor = false;

  // ---- Drop paths
  std::vector<Position> m_dropPathStarts;
  std::vector<Position> m_dropPathEnds;
  /// By the grid id of a path's start, the world positions of its cells.
  OrderedMap<int, std::vector<Vec3>> m_pathEffectData;
  int maxPathLength = 0;

  // ---- The move being resolved
  bool needGrowCream = false;
  bool needGrowUnderCream = false;
  bool hasColorBottle = false;
  bool hasCandyBox = false;
  bool hasAteCandle = false;
  bool hasChess = false;
  bool needPudding = false;
  int m_magicAgileCount = 0;
  PositionSet m_colorChangePosList;
  /// Cells that a running cell animation holds: their tiles read as colourless, and hits pass them by.
  PositionSet changeAgileUsingPosList;
  OrderedSet<int> m_processGenDuckPos;
  OrderedMap<Position, Position> m_needGenDuckPos;
  PositionSet m_robotMovingRoads;
  OrderedMap<int, int> m_needMoveRobots;
  OrderedMap<int, TDirection> m_robotsDir;
  PositionSet susliksHitedList;
  PositionSet flowerHitedList;
  /// Cells whose routine (a robot's walk) still runs; the board is busy until it is empty.
  std::vector<int> m_processingGrid;
  int explodingBoxCount = 0;
  int lastAddCount = 0;
  std::array<Position, kMatchScratch> eatBlockPos{};
  std::array<std::unique_ptr<ElementCounter>, kElementCount> m_elementDropCounter;
  std::array<std::unique_ptr<GameCounter>, kElementCount> m_gameCounter;
  /// Empty where a cell has no tile.
  Grid<Ref<GameBlock>> m_blocks;
  int m_curEatingID = 100;
  bool StopDropping = false;
  GameRandom m_gameRandom;
  bool m_stepChange = false;
  PositionSet m_normalPosList;
  PositionSet m_bombPosList;
  PositionSet m_specialBlockPosList;
  Position m_creamGrowPos = Position::UnAvailablePos;
  float m_autoMoveStartTime = 0;
  float AutoMoveDuration = 0.4f;

  // ---- The frame
  /// The game clock, set by the level controller before each frame.
  float CurTime = 0;
  bool Eating = false;
  /// By column, the topmost row that holds a busy tile; a slide into a column must stay above it.
  std::array<int, kBoardColumns> m_slantDropingLock{};
  /// The used columns in a random order, drawn anew after every step.
  std::vector<int> m_randomColunms;
  std::array<Position, kMatchRecordSlots> allEatBlockPos{};
  Grid<int> m_sameEatBlocks{};
  bool LockFrame = false;
  int m_lastDropLine = -1;
  bool needCheckChess = false;
  PositionSet m_flyBombTargetExceptList;
  std::vector<Position> farHighScorePoslist;
  std::vector<Position> zeorScorePoslist;
  std::vector<Position> closedHighScorePos;
  std::vector<Position> sameColsScorePos;
  bool m_bDropFromLeft = true;
  bool m_needProcessDropDownEnd = false;
  bool Droping = false;
  bool m_playingRopeEffect = false;

  /// What outlives a call and touches the board (a robot's walk, a duck's reappearance) is bound to this, and stops
  /// with the board.
  Tracked m_lifetime;

  /// Where this board takes its tiles and eat items from.
  Pools* m_pools = &SharedPools();

 private:
  friend class AutoPlayArea;
};

template <class T>
T* GameArea::Pool<T>::Take(const std::function<std::unique_ptr<T>()>& make) {
  return m_free.empty() ? Own(make()) : TakeFree();
}

template <class T>
T* GameArea::Pool<T>::TakeFree() {
  m_allFreeInOrder = false;
  T* object = m_free.front();
  m_free.pop_front();
  return object;
}

template <class T>
void GameArea::Pool<T>::ReclaimAll() {
  if (m_allFreeInOrder) {
    return;
  }
  m_free.clear();
  for (const auto& object : m_owned) {
    m_free.push_back(object.get());
  }
  m_allFreeInOrder = true;
}

template <class T>
T* GameArea::Pool<T>::Adopt(std::unique_ptr<T> object) {
  T* kept = Own(std::move(object));
  m_free.push_back(kept);
  return kept;
}

}  // namespace lh
