#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "devtools/tester/match_profit.h"
#include "devtools/tester/tester_records.h"

namespace lh {

class GameLogic;

/// The automatic level tester of develop mode: it plays ranges of stages by itself through the level controller, as a
/// player would, and writes how often and how easily each stage was won.
///
/// To choose a move it never touches the running level. It is a second board beside the live one: before each
/// candidate move it makes itself a copy of the live board, plays the move on the copy in one pass, without views,
/// gravity or time, and adds up what every hit would earn. The best moves are kept and one of them is played for real.
///
/// The tester keeps its own tiles and eat items: nothing it takes or lets go of reaches the live board's pools, and a
/// tile that it holds names the tester as its board. It reads the live board's pending hits, and writes none.
///
/// One tester per process, made on first use; main thread only, while the live board rests.
class AutoPlayArea final : public GameArea {
 public:
  /// The tester, made and set up on first use.
  static AutoPlayArea& Instance();

  AutoPlayArea();
  ~AutoPlayArea();

  // ---- Series of runs (devtools/tester/auto_play.cpp, devtools/tester/statistics.cpp)

  /// Develop mode is on and the tester plays.
  bool AutoPlay() const;
  /// Playing on also plays one move at once.
  void AutoPlay(bool value);
  bool LoopMode() const { return loopMode; }
  /// Plays `playTimes` runs of every stage from `startStage` to `endStage`, with the game clock `timeScale` times as
  /// fast.
  void StartAutoPlay(int startStage, int endStage, int playTimes, float timeScale);
  /// A frame of a series: moves and restarts come with the game time that passes while the live board rests.
  void Update();
  /// One move on the live board, when the level waits for one.
  void Play();
  /// Starts the current run again.
  void Restart();
  /// A run of the series ended: records it, then starts the next run, or ends the series.
  void ContinuePlay(bool isWin);
  /// Writes the two statistics files of the series.
  void CreateStatisticsTable();
  /// Writes one table as lines of tab-separated cells.
  void TableToExcel(const StatisticsTable* table, const std::string& path);
  /// The tester whose series is under way; null, and no tester made, when none is.
  static AutoPlayArea* Running();
  /// The records as one line of JSON, as the clipboard gets them.
  static std::string StatisticsJson(const ListStageStatistics& records);
  /// A line for each run, in the order they ended.
  static StatisticsTable EveryRunTable(const ListStageStatistics& records);
  /// A line for each stage from `start` to `end`.
  static StatisticsTable EveryStageTable(const ListStageStatistics& records, int start, int end);

 private:
  /// The level waits for the player's move, and its board rests.
  bool WaitsForMove(const GameLogic& logic) const;
  /// Starts the clock of a timed stage that waits for it.
  static void StartTimedStage(GameLogic& logic);
  void RecordRun(const GameArea& live, bool isWin);
  /// Loads the stage after the current one; false when there is none.
  bool MoveToNextStage();
  /// The clock back to normal, the outputs written, and a message that leads home.
  void FinishSeries(GameLogic& logic);
  /// A move was made or a run started: both waits begin again.
  void ResetTimers();

 public:
  // ---- The copy of the live board (devtools/tester/board_copy.cpp)

  /// Makes the copy equal to the live board in everything that the scores read.
  void RefreshStageData(const GameArea& live);
  /// Whether more columns or more rows of the used area are open; only logged.
  void DetectAreaDir();

 private:
  /// The stage's number, steps, colours, targets and layer table.
  void CopyStageFigures(const GameArea& live);
  void CopyCells(const GameArea& live);
  void CopyObstacles(const GameArea& live);
  /// The tiles' logical state, in tiles of the tester's own.
  void CopyTiles(const GameArea& live);

 public:
  // ---- The move search (devtools/tester/move_search.cpp)

  /// Keeps in `targetPositions` every move of the highest positive score.
  void FindBestMatchByScore();
  /// Keeps in `targetPositions` the first move that counts the most of the type; what it earns.
  MatchProfit FindBestMatchByType(AutoPlayScoreType type);
  /// Whether one move can collect everything that the stage still wants.
  bool CanFinishStageWithOneStep();
  MatchProfit GetExchangeScore(Position p0, Position p1);
  MatchProfit GetDoubleClickScore(Position cell);

 private:
  /// One candidate move and what it earns. Whether the board takes it as a move is asked only of a candidate that
  /// would lead the search: the board's own check costs more than valuing the move.
  struct Candidate {
    TargetPositions move;
    MatchProfit value;
    std::function<bool()> isTaken;
  };
  using CandidateVisitor = std::function<void(const Candidate& candidate)>;
  /// Every move of the live board in the order that the searches weigh them, each on a fresh copy; the copy equals
  /// the live board again afterwards. Empties `targetPositions` first.
  void ForEachCandidate(const CandidateVisitor& visit);
  /// The four swaps of the cell's tile, then its double tap when it is a special piece.
  void VisitMovesFrom(const GameArea& live, Position p0, const CandidateVisitor& visit);
  /// Where the player may start a swap on the live position, for the search under way.
  void NoteExchangeableCells();
  /// What the copy stood at as a candidate began.
  struct Simulation {
    /// The candidate made no hit: at most its swap changed the copy.
    bool HitNothing(const AutoPlayArea& tester) const;
    size_t freeEatItems = 0;
    int copyChanges = 0;
  };
  /// Every eat item is free for the next candidate.
  Simulation StartSimulation();
  /// A swap that the player could make and that would change something; whether the board takes it is asked later.
  bool IsSwapWorthTrying(Position p0, Position p1, TDirection dir);
  /// The board's own test, on the copy standing as the live board does.
  bool IsTakenAsSwap(Position p0, Position p1);
  /// A swap without a rainbow and not of two special pieces: its matches, and the specials that it sets off.
  MatchProfit GetPlainSwapScore(Position p0, Position p1, bool carpet);
  MatchProfit GetRainbowSwapScore(Position p0, Position p1);
  /// Two special pieces swapped, neither a rainbow, going off together at `p1`.
  MatchProfit GetSpecialsSwapScore(Position p1, GameElements e0, GameElements e1);

 public:
  // ---- The value of one hit (devtools/tester/score_family.cpp)

  /// One event of the type, as the tester's template weighs it.
  MatchProfit GetPlayScore(AutoPlayScoreType type) const { return MatchProfit::Of(m_scoreTemplete, type); }
  /// The hit, prepared by `EatBlock` and never started, on whatever it meets.
  MatchProfit GetEatBlockScore(GridEatingItem& item);
  MatchProfit GetBlockEatScore(GridEatingItem& item);
  MatchProfit GetPowerDownEatScore(GridEatingItem& item);
  MatchProfit GetAddCollectScore(GameElements element, TBlockColor color);
  MatchProfit GetHitTargetScore(GameElements element, TBlockColor color);
  MatchProfit GetCurtainCollectScore(GameElements element, TBlockColor color);
  MatchProfit GetHitCurtainTargetScore(GameElements element, TBlockColor color);
  MatchProfit GetGenCarpetScore(int x, int y);
  /// A fruit stands above the cell in its column.
  bool HasFruit(int x, int y) const;
  MatchProfit GetEatTriggerScore(GridEatingItem& item, int hp);
  /// The board whose pending hits the scores read and whose stream the obstacles' own draws take, while it lasts.
  void ReadLiveBoard(const GameArea& live);

 private:
  /// The value of a hit of the type on whatever the cell holds.
  MatchProfit GetHitScore(Position cell, HitType hitType, bool carpet);
  /// `hpLeft`: the tile's hit points after the hit, 0 once it is gone.
  MatchProfit GetBlockEatScore(GridEatingItem& item, int& hpLeft);
  /// What a destroyed tile sets off: its special effect, or the snow that it carried.
  MatchProfit GetDestroyedTileScore(Position cell, GameElements element, bool hasSnow, HitType hitType);
  /// A hit on a cell layer without a rule of its own.
  MatchProfit GetLayerHitScore(GridEatingItem& item);
  MatchProfit GetDuckHitScore(Position cell);
  /// What follows a hit on the cell: a clearing hit hits the cell again while its hits change the copy, and a fruit
  /// above falls.
  MatchProfit GetAfterHitScore(const GridEatingItem& item, int changesBefore);
  /// The live board's stream; the tester's own while it has no live board.
  GameArea& LiveDraws();

 public:
  // ---- Matches and special pieces (devtools/tester/match_scores.cpp)

  MatchProfit GetMatch3Score(Position cell);
  MatchProfit GetEatAColorScore(TBlockColor eatColor, Position start, Position exchange, GameElements special,
                                HitType hitType);
  MatchProfit GetStartFlyBombScore(Position start, GameElements flySpecial, bool bombSelf, bool again, HitType hitType);
  /// `impactRange` has no effect on the value.
  MatchProfit GetBombSquareScore(Position cell, int eatRange, int impactRange, bool eatSelf, HitType hitType,
                                 bool square);
  MatchProfit GetLineCross1Score(Position start);
  MatchProfit GetLineCross3Score(Position start);
  /// `direction`: 2 horizontal, 3 vertical, -1 both.
  MatchProfit GetEatALLDirLineScore(Position start, bool extraEat, int direction);
  MatchProfit GetEatDirLineScore(Position start, TDirection dir, HitType hitType, bool carpet);
  MatchProfit GetEatLineHorizontalScore(Position cell, HitType hitType);
  MatchProfit GetEatLineVerticalScore(Position cell, HitType hitType);
  MatchProfit GetSideMatchScore(int x, int y, TBlockColor color);
  MatchProfit GetHitRopeScore(Position cell, bool hitRight, bool hitDown);

 private:
  /// A match of the super colour: its tiles go off as the special piece that it makes.
  MatchProfit GetSuperMatchScore(GameElements special, Position at, const std::vector<Position>& matched, bool carpet);
  MatchProfit GetSuperSpecialsScore(GameElements special, const std::vector<Position>& matched, bool carpet);
  /// A rainbow swapped with a special piece turns the tile into one.
  MatchProfit GetRainbowConversionScore(GameBlock& tile, GameElements special, TBlockColor eatColor);
  /// What a fly bomb carries goes off where it lands.
  MatchProfit GetFlyBombPayloadScore(Position target, GameElements payload);
  /// Two lines from the cell, without hitting the cell itself.
  MatchProfit GetLinesThroughScore(Position start, TDirection first, TDirection second, bool carpet);

 public:
  // ---- Obstacles (devtools/tester/obstacle_scores.cpp)

  MatchProfit GetMachineEatScore(Position cell);
  MatchProfit GetIceBoxEatScore(Position cell);
  MatchProfit GetHardMachineEatScore(Position cell);
  MatchProfit GetChocolateBigEatScore(Position cell);
  MatchProfit GetChocolateMediumEatScore(Position cell);
  MatchProfit GetColorMachineEatScore(Position cell);
  MatchProfit GetJuiceBoxEatScore(Position cell);
  MatchProfit GetFruitBoxEatScore(Position cell);
  MatchProfit GetFridgeEatScore(Position cell);
  MatchProfit GetScrollPaintingEatScore(Position cell);
  MatchProfit GetGrowGrassEatScore(Position cell);
  MatchProfit GetBandTapeEatScore(Position cell);
  MatchProfit GetSnowMakerEatScore(Position cell);
  MatchProfit GetFlowerEatScore(Position cell);
  MatchProfit GetFrameEatScore(GridEatingItem& item);
  MatchProfit GetPaletteEatScore(GridEatingItem& item);
  MatchProfit GetFourFlowerEatScore(GridEatingItem& item);
  MatchProfit GetObeliskEatScore(GridEatingItem& item);
  MatchProfit GetSafeBoxEatScore(GridEatingItem& item);
  MatchProfit GetBlueBasketEatScore(GridEatingItem& item);
  MatchProfit GetCrucibleEatScore(GridEatingItem& item);
  /// `steps`: 2 for a powerful hit, else 1.
  MatchProfit GetRobotMoveScore(int gridId, int steps);
  MatchProfit GetLinkEatScore(Position cell);
  MatchProfit GetHitNotebookScore(Position cell);
  MatchProfit GetDuckMoveScore(Position cell);

  // ---- The tester's own tiles and eat items (devtools/tester/tester_pools.cpp)

  /// Tiles and eat items that the tester makes for itself at its first use.
  static constexpr int kOwnTiles = 120;
  static constexpr int kOwnEatItems = 120;

  /// Fills the tester's own pools with tiles bound to it, and gives every cell of the copy an empty record. Nothing
  /// shared changes.
  void InitArea();
  /// Every eat item that the tester has lent is free again; a candidate starts with all of them.
  void ResetEatItems();
  /// The pending hits of the cell on the board copied last; the tester's own, always empty, when there is none.
  const GridEating& LiveEating(int x, int y) const;
  const Pools& OwnPools() const { return m_ownPools; }

  // ---- State

  /// The best moves of the last search.
  std::vector<TargetPositions> targetPositions;
  /// The runs of the series, kept until the next series starts.
  ListStageStatistics stageStatistics;
  /// 0 balanced, 1 more columns than rows are open, 2 more rows.
  int m_areaDir = 0;
  ScoreTemplete m_scoreTemplete = ScoreTemplete::TargetCollect;
  /// Counts what simulated hits changed on the copy: tiles, cell layers and obstacles.
  int m_copyChanges = 0;

 private:
  bool autoPlay = false;
  bool loopMode = false;
  int startStage = 0;
  int endStage = 0;
  int playTimes = 0;
  int currentPlayTimes = 0;
  /// Game time towards the next restart of a run that has not ended, and towards the next move.
  float restartTime = 0;
  float replayTime = 0;
  /// Where a swap may start, noted at the start of each search.
  Grid<bool> m_exchangeable{};

  Pools m_ownPools;
  /// The board copied last, while it lasts; only its pending hits are read.
  const GameArea* m_live = nullptr;
  Ref<Tracked> m_liveLifetime;
};

}  // namespace lh
