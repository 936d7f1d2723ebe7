#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/exchange_result.h"
#include "level/collect_look.h"
#include "level/game_flow.h"
#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"
#include "shell/data/game_item.h"
#include "shell/time/timer.h"
#include "stage/board_enums.h"
#include "stage/board_size.h"
#include "stage/config/match_config.h"
#include "stage/position.h"
#include "stage/pre_playing_items.h"
#include "stage/stage_standard.h"

namespace lh {

struct LevelFacts;

class GameArea;
struct Curtain;
class GameBlock;
class GridSprites;
class LayerItem;
class Node;
class Camera;
class SpriteMask;
class SpriteRenderer;
class Texture;
struct AddStepConfig;
struct GridData;
struct PathData;
struct CommonReward;
struct Gesture;

/// The board-wide effect that runs while the flow is `EGameState_EffectTime`.
LH_ENUM(TSpecialEffect, ENone, EAllDirBig, EEatAColor, EResortEffect);

/// The level controller: it sets up the level of `GlobalVars::CurStageData` on a board of its own, runs the level's
/// states once a frame, and settles its end with the rewards, the statistics and the windows that follow. The level
/// state owns it; windows, the board and live events reach it through `Instance`. A retry tears the level down with
/// `ClearGame` and sets it up again on the same object, which keeps the losses counted.
///
/// The board calls it for what a player sees and hears (collect flights, blasts, beams) and for the obstacles' turns
/// at the end of a step. Those of its parts that are not built yet do nothing, which is what a board without views
/// needs anyway.
class GameLogic : public Tracked {
 public:
  LH_NESTED_ENUM(GameMode, Normal, League);

  static constexpr int BlockCountX = kBoardColumns;
  static constexpr int BlockCountY = kBoardRows;
  /// One cell, in world units: 1.1 cells of `GameBlock::BLOCK_SCALE`.
  static constexpr float BLOCKWIDTH = 110;
  static constexpr float BLOCKHEIGHT = 110;

  // The rectangle that the stage uses, with both ends included; measured as the level is set up.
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
  /// The local x of the centre of a column, on the board's panels.
  static float GetXPos(float column);
  static float GetXPos(int column) { return GetXPos(static_cast<float>(column)); }
  static float GetXPos(Position cell) { return GetXPos(cell.x); }
  /// How far below the board's top the centre of a row lies: a view at the centre has minus this as its local y.
  static float GetYPos(float row);
  static float GetYPos(int row) { return GetYPos(static_cast<float>(row)); }
  static float GetYPos(Position cell) { return GetYPos(cell.y); }
  /// The drawing depth of a cell layer, 0 to 10.
  static int GetLayerDepth(int layer);
  /// The drawing offset of the kind within its layer, in the stage being played: its atlas's rank.
  static int GetElementSorting(GameElements element);
  /// The losses of the current stage in a row.
  static int SameStageFailCount();
  static void SameStageFailCount(int count);

  /// The booster that doubles every flying bomb is in use.
  bool IsUsingDoubleFly = false;

  /// Becomes `Instance` and builds the board, unless a controller is registered already: that one stays.
  GameLogic();
  ~GameLogic() override;

  /// A negative seed leaves the choice to the stage.
  void Init(int seed);
  /// Opens a set-up level: the targets show, and play starts once they have been seen.
  void PlayStartEffect();
  /// Once a frame, from the level state.
  void Update();
  void UnloadGame();

  /// The world position of the cell's anchor; the origin where the cell has none.
  Vec3 GetTransPos(int x, int y) const;
  /// The centre of an element that covers that many columns and rows from the cell.
  Vec3 GetBigTransPos(int x, int y, int columns, int rows) const;
  /// The cell's anchor, where effects and flights aim.
  Ref<Node> GetBackTrans(Position cell) const;
  Ref<Node> GetBackTrans(int x, int y) const { return GetBackTrans(Position(x, y)); }

  // ---- Collects, effects and views
  // Collects (level/collects.cpp).
  /// Counts one unit that leaves the cell towards a curtain, the reward counter of a timed stage or a target, and
  /// shows it. False when nothing wanted it, or when it was used up in place: the caller then plays its eat effect.
  /// A negative delay staggers the units of one burst; `onStart` runs as the icon leaves.
  bool AddCollect(int x, int y, GameElements element, TBlockColor color, float delay, Callback<void()> onStart = {});
  /// A flight of the target has landed: the level is checked once the target is complete.
  void OnAddCollectEnd(int collectIndex);
  /// Flies a snow flake to the snow target, which the caller counts itself.
  void PlayCollectSnowEffect(int x, int y, float delay);
  /// Flies the bird of a hat that `AddCollect` took, to the hat target or to the curtain that took it.
  bool AddHatCollect(int x, int y);
  void CollectFestivalCoin(int x, int y, float delay);
  /// For a kind that shows its own collection: counts its piece like `AddCollect`, and flies the piece to the
  /// curtain or the goal that counted it. False when nothing wanted it.
  bool CollectBySelf(int x, int y, GameElements kind, float delay, const CollectLook& look = {});
  /// The eat effect of a piece.
  void PlayEatEffect(GameBlock* tile, int x, int y);
  /// The eat effect of a layer element that a hit reached.
  void PlayEatEffect(GameElements element, int x, int y, int hp, TBlockColor color);
  /// Brings the cell's views in line with its layers, but for the layers of the kinds left alone.
  /// A new unit of the element has come onto the board: its goal wants one more, finished or not.
  void RaiseGrownTarget(GameElements element);
  void ProcessGridSprites(int x, int y, const std::vector<GameElements>& leaveAlone = {});
  /// Redraws the carpet of a cell that carpet spreads onto, and then the edges of the carpets around it.
  void RefreshCarpetSprite(int x, int y, bool checkNull, bool refreshGrid);
  /// A camera clip with a shock wave centred on the world point; one at a time.
  void PlayCameraEffect(const std::string& name, Vec3 at, float delay);
  /// A bomb goes off: its effect, and the pieces around it pushed away ring by ring.
  void BombExplodeEffect(const std::string& effect, const std::string& sound, Position cell, int eatRange,
                         int impactRange, float delay);
  /// The two arms of a line sweep; an arm of length 0 runs to the edge of the board.
  void LineBombEffect(GameElements element, const std::string& sound, Position cell, float delay, float length1,
                      float length2);
  /// Draws nothing.
  void AddGridFlash(Position /*cell*/, float /*delay*/) {}
  /// The beam of a rainbow to one piece; when the piece becomes a special one, how long that takes to show.
  float EatAColorFlyEffect(Position start, Position target, GameElements special, float startDelay, float rainbowDelay);
  void SetSpecialEffectState(TSpecialEffect effect, float duration, float delay);
  void SetSpecialEffectColorAndPos(TBlockColor color, Position cell);
  /// A random plain selectable piece not of that colour and not among those cells, drawn from the level's stream.
  Position FindRandomPos(TBlockColor exclude, const OrderedSet<Position>& excluded);
  /// Loads the element atlases of the stage with that number and ranks them; nothing if they are loaded already.
  void LoadElementAtlas(int stage);
  /// Hides a named part of the view of the cell's layer that holds that kind, until the layer is drawn again.
  void HideLayerPart(Position cell, GameElements kind, const std::string& part);
  /// The view of the kind's layer at the cell.
  Ref<LayerItem> GetLayerView(Position cell, GameElements kind) const;
  /// The same, taken out of the table; the controller keeps it until it is put back or the level ends.
  Ref<LayerItem> TakeLayerView(Position cell, GameElements kind);
  /// Puts a view that was taken out into the kind's layer at the cell, in place of the view there.
  void PutLayerView(Position cell, GameElements kind, Ref<LayerItem> view);

  // ---- The obstacles' turns at the end of a step
  // Growth (level/growing_obstacles.cpp): each grows by one cell at most, into a piece beside it.
  void GenChocolate();
  void GenUnderCream();
  void GenPudding();
  // Moves and changes (level/moving_obstacles.cpp).
  void ChangeColorBottleColor();
  void ChangeColor(Position cell, TBlockColor color);
  /// Open boxes close while more than one step is left; closed ones open.
  void CandyBoxChange(int stepsLeft);
  void VirusMove();
  /// Queues the chess pieces that may climb after a swap.
  void CheckChess();
  /// Lets the queued chess pieces climb one cell; `forceClear` ends the move's queue.
  void ChessJump(bool forceClear);
  bool ChessPosCanJump(int x, int y);
  /// A glove of 2 or 3 hit points was hit: up to two plain pieces become gloves of one hit point less.
  void GenGloveBlock(int x, int y, int hp);
  void GenGloveBlockEnd(int x, int y, int hp);
  /// The board has settled after a step, and the obstacles have had their turn.
  void OnGameDropFinish();
  /// Every target is reached, or a timed stage has run out of time.
  bool IsStageFinish() const;
  /// Whether a new plain piece carries a festival coin.
  bool RandomHasFestival() const;

  // ---- Set-up and teardown (level/level_setup.cpp, level/board_fill.cpp)
  /// Tears the level down so that `Init` can set up another one on this object.
  void ClearGame();
  /// Measures the rectangle of the board that the stage uses, and where its first cell lies.
  void CalcRuntimeGameArea();
  /// Returns every tile of the used rectangle to the pool.
  void FreeAllBlocks();
  static GameMode GetGameMode() { return m_gameMode; }
  static void SetGameMode(GameMode mode) { m_gameMode = mode; }
  int FailCount() const { return m_failCount; }
  void FailCount(int count);

  // ---- The level's states (level/level_flow.cpp, level/level_checks.cpp, level/end_step_reward.cpp)
  /// Play begins: when the start wait ends, or at the first finger lifted during it.
  void StartGame();
  void SetGameFlow(TGameFlow flow);
  TGameFlow GetGameFlow() const { return m_gameFlow; }
  TGameFailReason GetFailReason() const { return m_failReason; }
  void SetFailReason(TGameFailReason reason) { m_failReason = reason; }
  TSpecialEffect GetCurSpecialEffect() const { return m_curSpecialEffect; }
  void SetSpecialEffectColorAndPos(TBlockColor color, Position cell1, Position cell2);
  /// Ends the level as won or out of steps, when it is.
  void CheckStageFinish();
  /// The first unfinished target that counts the element (in that colour, unless `None`), or -1.
  int FindUnFinishedCollectIndex(GameElements element, TBlockColor color) const;
  bool IsNothingMoving(bool checkFlyCount) const;
  /// The player may make a move now.
  bool IsMoveAble() const;
  // The clock of a timed stage. The left panel starts it, and the shop stops it while it is open.
  void ProcessStageDuration();
  void StartRewardGame();
  void PauseRewardTime();
  void ResumeRewardTime();

  // ---- End of the level (level/level_end.cpp, level/level_statistics.cpp)
  /// The level is lost: by a failed reshuffle, an offer declined, or giving up.
  void GameReallyFail();
  /// The level ran out: offers more steps, or loses it.
  void EndGameFail();
  /// Skips the end of a won level: what is left on the board is paid at once.
  void QuickEnd();
  /// Pays a special piece left at the end, at once or by a coin that flies to the counter.
  void ProcessRewardCoins(GameElements element, int x, int y, bool playEffect);
  void AddFinishRewardCoin(int count);
  int GetFinishRewardCoin() const { return m_finishRewardCoin; }
  int GetExtraRewardCoin() const { return m_extraRewardCoin; }
  int GetFestivalRewardCoin() const { return m_festivalCoin; }
  int GetStageRewardCoin() const { return m_stageRewardCoin; }
  /// Once per start of play: the level's statistics and attribution events.
  void StaticEndGameDatas();
  /// The seconds played, rounded up to tens below 290 and at most 300.
  int GetPlayTime() const;
  static int BucketPlayTime(int seconds);
  static void AppsflyerStatic(int stage);
  static void AdjustStatic(int stage);

  // ---- Extra steps (level/add_steps.cpp)
  /// Applies an offer of extra steps; `useItem` says that it cost no gems.
  void AddStepExtras(const AddStepConfig& config, bool useItem);
  /// Applies the prizes of the extra-steps wheel.
  void GetAddStepDrawReward(const std::vector<CommonReward>& rewards);
  /// Flies the extra steps from that world position to the step counter.
  void PlayAddStepEffect(Vec3 from);

  // ---- Pre-level items (level/pre_level_items.cpp)
  /// Queues an item to be placed on the board once it is idle.
  void AddPrePlayingItem(GameItem item, PrePlayingItems::Type type);

  // ---- What the other parts of the level do, called by its set-up and states
  // Touch input and the swap animation (level/touch_input.cpp, level/swap_animation.cpp)
  void OnTap(const Gesture& gesture);
  void OnTouchMove(const Gesture& gesture);
  void OnTouchBegin(const Gesture& gesture);
  void OnTouchEnd(const Gesture& gesture);
  void OnDoubleTap(const Gesture& gesture);
  /// Selects a cell by a tap, or clears the selection with an unavailable cell.
  void SetClickMoveSelectedPos(Position cell);
  /// Once a frame: moves the swapping pieces, and at the end of a leg commits or refuses the swap.
  void ProcessMoveBlock();
  /// Places the two swapping pieces as they stand that many seconds into a leg.
  void ProcessMoveBlock(Position from, Position to, float moveTime);
  /// The cell under a screen point, or (-1, -1) off the board. A hole in the board is a cell too.
  Position GetBlockByTouch(Vec2 screenPosition) const;
  /// The world point at the centre of a cell, as `GetBlockByTouch` reads touches.
  DVec3 GetCellTouchPoint(Position cell) const;
  /// Asks for a swap of the piece at p1 with its neighbour p2.
  void MoveSelected(Position p1, Position p2);
  /// Sets off the special piece at p in place, for a step.
  void DoubleClick(Position p);
  /// Forgets the swap in progress.
  void ClearSelected();
  /// Stops a swap that is playing and forgets the touch, so that a retry starts with neither.
  void ResetSwap();
  void OnExchanged();
  /// The piece bounces against a cell it may not swap with, or against the board's edge for (-1, -1).
  void PlayCantExchangeAnim(Position blockPos, Position toPos, bool causeRope);
  void PlayExchangeSpeedLine(Position fromPos, Position toPos);
  // Hints and the reshuffle (level/move_hints.cpp, level/reshuffle.cpp)
  /// Without `showAnim`, whether any swap works; with it, keeps the best one as the hint.
  bool Help(bool showAnim);
  int GetHelpScore(const ExchangeReslut& result) const;
  /// Once a frame: shows the hint when the player has been idle long enough.
  void PlayIdleHelpAnimation();
  void ShowHelpAnim();
  void ClearHelpPoint();
  /// A swap starts: stops the hint's animation if it moves the hinted piece, and drops the hint.
  void ClearHelpPointOnSwitch(Position checkPos1, Position checkPos2);
  bool IsHelping() const { return m_help.result; }
  /// Shuffles until a move exists, at most 50 times, and flies the pieces to their new cells.
  void EffectStateResort();
  /// One shuffle; whether it left a move, or a line that play will clear.
  bool AutoResort();
  void PlayAutoResortEffect();
  // Boosters (level/boosters.cpp)
  /// Whether the hammer took the cell.
  bool HammerEat(Position pos);
  /// Whether the cross hammer took the cell; it clears the row and the column through it.
  bool CrossHammerEat(Position pos);
  /// Trades the pieces of two neighbouring cells; false, spending nothing, when a cell has no piece.
  bool ExchangeItemUse(Position pos1, Position pos2);
  /// Marks the swap booster's first cell and the neighbours that it may trade with.
  void ShowSwitchItemEffect(Position position);
  void HideSwitchItemEffect();
  /// The plain pieces on which boosters and pre-level items may land, in scan order.
  std::vector<Position> GetItemCanUsePos();
  // Tutorial highlights (level/tutorial_highlights.cpp)
  /// The object that stands for the cell: its piece, else its topmost layer view.
  Ref<Node> GetFtueObj(int x, int y) const;
  /// Lifts the cell's views above the tutorial's overlay; the object that stands for it.
  Ref<Node> ShowFtueLight(int x, int y);
  void HideHightLight(int x, int y);
  // The background, the board's dressing and its drawing (level/board_cells.cpp, level/board_dressing.cpp,
  // level/board_frame.cpp).
  /// Shows background picture of that number.
  void SetBackGround(int background);
  /// A portal at each end of every portal of the stage.
  void RefreshPortal();
  void RefreshFruitExit();
  /// Draws every cell of the board.
  void DrawGridImg();
  /// Frames the board's outline with corner pieces.
  void ProcessAngles4Dir();
  /// Photographs the floor into the mask that clips travelling pieces.
  void PrepareZoneClip();
  void ReleaseZoneClip();
  void ReleaseAngles();
  /// Places every piece of the board; once a frame.
  void DrawGraphics();
  // Showing and hiding the board and the in-level panels (level/board_show.cpp).
  /// The background comes in; the whole board waits hidden.
  void ShowGameBackground();
  /// Brings the board in cell by cell; `onComplete` once the last cell has had its time.
  void PlayShowGameZone(Action onComplete);
  /// Takes the board away cell by cell; `onComplete` once the last cell has gone.
  void PlayHideGameZone(bool won, Action onComplete = {});
  /// Plays the board root's hide, then calls back.
  void HideGameArea(Action onComplete);
  void ShowUI();
  void HideUI();
  /// By a portal's entrance, the portal drawn at its exit; by its exit, the one at its entrance.
  OrderedMap<Position, Ref<Node>> portalFromList;
  OrderedMap<Position, Ref<Node>> fruitExitList;
  /// The idle glow of the portals, while the board is shown.
  std::vector<Ref<Node>> m_portalEffect;
  std::vector<Ref<Node>> m_gridAngles;
  /// The photograph of the floor that `m_zoneClip` shows and masks with.
  std::shared_ptr<Texture> m_zoneTexture;
  /// By kind, its atlas's rank among those of the stage being played.
  OrderedMap<GameElements, int> m_elementSorting;
  /// The stage whose element atlases are loaded; -1 for none (a level played from a file is stage 0).
  int currentAtlasStage = -1;
  /// Views taken out of their cells, as a robot's while it walks.
  std::vector<std::unique_ptr<LayerItem>> m_looseViews;
  /// A gust of wind along the drop paths, now and then while the level is played (level/level_effects.cpp).
  void PlayPathEffect();
  // Pre-level items and the stage's first specials (level/pre_level_placement.cpp)
  /// Places the specials that the stage wants on the board from the start; whether any was placed.
  bool InitSpecialBlock();
  /// Gathers the chosen boosters, the unlimited ones and the events' rewards.
  void SetPrePlayingData();
  /// Flies every pending item onto the board.
  void PlayPrePlayingItemAnim();
  static void ClearPreGameItems();
  bool HasSettingSailItem() const;
  /// Chooses and reserves the cell of one item; rainbows may keep apart from the others.
  Position GetPrePlayingItemPosition(bool isRainbow);
  void PlaySettingSailPregameItemAnim();
  void PlayRocketAssistedPregameItemAnim();
  /// The double flying-bomb booster's arrival; once, after the board has shown.
  void PlayDoubleFlyArrival();

  // The player's touches and the swap in progress.
  /// Where a drag's direction is measured from.
  Position touchBeginPos{-1, -1};
  /// The return leg of a refused swap is playing.
  bool m_changeBack = false;
  float m_exchangeMoveTime = 0;
  /// The cell whose piece a drag would move.
  Position m_touchMoveSelectPos{-1, -1};
  /// The cell selected by a tap, waiting for a tap on a neighbour.
  Position m_clickMoveSelectPos = Position::UnAvailablePos;
  /// The piece that moves, and its target; x = -1 in both for none.
  std::array<Position, 2> m_selectedPos{Position{-1, 0}, Position{-1, 0}};
  /// The last simple tap went to an armed booster.
  bool tabUsingItem = false;
  /// The current touch may still select or swap.
  bool m_isValidUserAction = false;
  // The reshuffle.
  bool m_bNeedCheckEatLine = false;
  std::vector<DVec3> m_beforeRestorePos;
  std::vector<DVec3> m_restorePos;
  std::vector<Position> m_restoreLogicPos;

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

  // ---- The level's life
  static constexpr int FTUE_DEPTH = 1000;
  static constexpr std::array<int, kLayerCount> LayerDepths = {1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101};
  static constexpr float BLOCKSIZE = 1.1f;
  static constexpr float BLOCKWIDTHHALF = BLOCKWIDTH / 2;
  static constexpr float BLOCKHEIGHTHALF = BLOCKHEIGHT / 2;
  /// The local position of the centre of the used rectangle's first cell, less half a cell.
  static inline float gameAreaX = 0;
  static inline float gameAreaY = 0;
  /// The boosters chosen in the level-start window.
  static inline std::array<GameItem, 3> StartStageItem = {GameItem::None, GameItem::None, GameItem::None};
  static inline bool m_useRecommendBooster = false;
  static inline Vec3 GameAreaOffetset{100000, 100000, 0};

  Callback<void()> OnTargetCollect;
  /// From `Init` to `ClearGame`; the frame loop does nothing outside.
  bool m_bAvailable = false;
  /// 0 before `PlayStartEffect`, 1 while the targets are shown, 2 once play has started.
  int m_bReadyToStart = 0;
  Ref<SpriteRenderer> gameBackground;
  Ref<Node> gameAreaPrefab;
  Ref<Node> greatPrefab;
  Ref<Node> m_gridPanel;
  Ref<Node> m_gameZonePanel;
  /// Photographs the floor into the mask that clips travelling pieces to the board's shape.
  Ref<Camera> m_clipCamera;
  Ref<SpriteRenderer> m_zoneClipSprite;
  Ref<SpriteMask> m_zoneClip;
  Ref<Node> m_floor;
  Ref<Node> m_emptyFloor;
  std::array<Ref<Node>, 16> m_angle4DirInstances;
  Ref<Node> m_selectFrame;
  std::array<Ref<Node>, 4> m_switchSelectItems;
  std::array<Position, 4> m_switchSelectPos{};
  Position m_switchCurPos = Position::UnAvailablePos;
  /// Null where the cell has no data.
  std::array<std::array<std::unique_ptr<GridSprites>, BlockCountY>, BlockCountX> m_gridImgs;
  std::vector<TBlockColor> m_canUseColorList;
  TGameFailReason m_failReason = TGameFailReason::None;
  /// The player skipped the end of a won level.
  bool m_quickEnd = false;
  /// Moves are refused at 0.
  float GameSpeed = 1;
  TSpecialEffectStep m_effectStep = TSpecialEffectStep::UnStart;
  float m_effectStateDuration = 0;
  float m_effectStartDelay = 0;
  /// On the game clock.
  float m_curStateStartTime = 0;
  // The conversion of the steps left over into special pieces.
  GameElements m_endStepRewordEffect = GameElements::None;
  float stepToRewardDuration = 0;
  float endStepRewardTime = 0;
  int m_stepRewardCount = 0;
  int m_stepCount = 0;
  bool m_hasSetStep = false;
  TBlockColor m_curSpecialEffectColor = TBlockColor::None;
  Position m_curSpecialEffectPos1 = Position::UnAvailablePos;
  Position m_curSpecialEffectPos2 = Position::UnAvailablePos;
  float m_gameStartTimeReal = 0;
  float m_readyToStartTime = 0;
  /// The warning of five steps left has been shown.
  bool bHurryAnimPlayed = false;
  /// Runs while a swap is animated.
  Timer timerMoveBlock;
  float m_lastHelpTime = 0;
  float m_lastPathEffectTime = 0;
  std::vector<PrePlayingItems> m_prePlayingItem;
  /// Seconds of the start wait; the target window cuts it to 0 when tapped.
  float startEffectDuration = 0;
  GameItem UsingItem = GameItem::None;
  bool m_shownLevelPassEffect = false;
  /// For developers: the level counts as won.
  bool AutoPassMode = false;
  OrderedMap<GameElements, BombCoinConfig> bombCoinConfig;
  /// Each special piece as often as its weight; leftover steps become pieces drawn from it.
  std::vector<GameElements> bombCoinWeight;
  int m_finishRewardCoin = 0;
  int m_extraRewardCoin = 0;
  int m_festivalCoin = 0;
  int m_addStepTimes = 0;
  int m_WatchAdsTimes = 0;
  int m_analyticsStepTime = 0;
  int m_useItemCount = 0;
  /// Festival coins drop on this level.
  bool m_openFestival = false;
  bool showedBattlePassTip = false;
  /// Steps added by offers in this level.
  int m_extraSteps = 0;
  /// The steps left when the won level began to convert them.
  int m_leftSteps = 0;
  bool needPlayDoubleFlyAgile = false;
  std::vector<Position> m_PrePlayingItemValidatePos;
  bool m_needRefreshPrePlayingItemValidatePos = true;
  std::vector<Position> m_usedPrePlayingItemPos;
  bool m_randomKeepDistanceForRainbow = false;
  ExchangeReslut m_help = ExchangeReslut::UnAvailableResult;
  /// The board's show-in has finished.
  bool m_showFinish = false;
  int m_failCount = 0;
  /// On the engine clock.
  float m_backKeyTime = 0;
  std::vector<Ref<GameBlock>> m_needJumpChess;
  /// The level reached its end: won, or out of steps.
  bool m_hasProgressFinished = false;
  /// A run of the automatic tester's series ended, won or not; the tester hears of it at the end of the frame.
  std::optional<bool> m_testerRunEnd;
  /// The statistics of this play have been sent.
  bool m_hasStatic = false;
  /// Seconds left on a timed stage.
  float TimeStageDuration = 0;
  /// A window covers the board.
  bool HasPopUI = false;
  bool IsTimeRewardPlaying = false;
  bool IsStartTimeReward = false;
  /// The in-level booster purchase is open.
  bool IsBuyItem = false;
  bool playTimeEndEffect = false;
  int m_stageRewardCoin = 0;
  /// The last reshuffle gave the board a move.
  bool m_resortSuccess = false;
  /// The shop stopped the clock of the timed stage, and restarts it as it closes.
  bool m_rewardTimePaused = false;
  /// Counts the plays set up and torn down on this object.
  int m_playId = 0;
  // The stagger of the collects of one burst: the extra delay now, and the engine clock at the last collect.
  float m_collectDely = 0;
  float m_lastCollectTime = 0;
  float m_curtainCollectDely = 0;
  float m_lastCurtainCollectTime = 0;
  /// Hats that a curtain took, by cell: their birds fly to it.
  OrderedMap<Position, std::shared_ptr<Curtain>> m_hatsForCurtains;

 private:
  /// Binds an action to this play of the level: a retry or the end of the level drops it.
  template <class F>
  Action ForThisPlay(F action) {
    return Action(this, [this, play = m_playId, action = std::move(action)]() mutable {
      if (play == m_playId) {
        action();
      }
    });
  }

  /// The match settings that the application loaded; their defaults before that, as on a board under test.
  static const MatchConfig& Config();
  void InitSingleton();
  /// While the tester plays a series, the end of a run goes to it instead of the level's end; whether it did.
  bool HandRunToTester(bool won);
  /// The tester's part of the frame while its series runs.
  void RunTesterFrame();
  /// A controller that was refused at its making has no board: it logs the call and does nothing.
  bool IsRefused(std::string_view call) const;
  void LoadBombCoinTables(const std::vector<BombCoinConfig>& config);
  void LoadGameArea();
  void FindGameAreaParts();
  void CreateSwitchMarkers();
  /// Runs the events' steps at a level's start, and takes what they say of it: its mode and whether coins drop.
  void ReadLevelStart();
  void InitRes(int seed);
  void CreateGridSprites();
  void SubscribeTouches();
  void UnsubscribeTouches();
  void WarmPools();
  void InitLogic();
  bool DecideSubWeight();
  void MarkSnow();
  void PutFestivalCoins();
  // The first fill of the board.
  void FillBoard();
  bool TryFill(int startCol);
  void PlaceFixedBlocks();
  bool PlaceBlock(int x, int y);
  void ApplyLayers(int x, int y);
  void ApplyLayer(GameBlock& block, int x, int y, const GridData& layer);
  void ReleaseAll();
  void ClearLogic(bool restartEffectClear);
  // The frame and the states.
  void ProcessState();
  void ProcessStartWait();
  void ProcessBackKey();
  void ProcessAutoResort();
  void StateResortAnim();
  void StatePlaying();
  bool TryStartPrePlayingItems();
  void StateEffectTime();
  void EffectStateDirBig(float elapsed);
  void EffectRainbow(float elapsed);
  void FinishEffect(float elapsed);
  void StateSugarCrushAnim();
  void StateEndStepRewarding();
  void ConvertLeftSteps();
  void ConvertStep(Position cell);
  GameElements DrawEndStepSpecial();
  void StateEndEatingSpecial();
  void StateGameFaile();
  void StatePrePlaying();
  void StateRewardTimeEnd();
  void ReportStageStart();
  // The end.
  void StateEnd();
  void FinishLeagueLevel();
  void FinishNormalLevel();
  void AdvanceStage();
  void QueueWinWindows();
  /// What the events hear of the level's play at its end.
  LevelFacts Facts() const;
  void StateGameRealFaile();
  void PayLeftSpecialsAtOnce();
  void StaticFailDatas(int playTime);
  void StaticWinDatas(int playTime);
  void ReportValueMilestone();
  // Drawing the cells (level/board_cells.cpp).
  GridSprites* CellViews(int x, int y) const;
  int LayerOf(GameElements kind) const;
  /// The cell's place on a drop path; null where it has none.
  const PathData* PathAt(Position cell) const;
  void MakeCellAnchor(GridSprites& cell, int x, int y);
  void MakeFloorTile(GridSprites& cell, int x, int y);
  void RedrawLayer(GridSprites& cell, int x, int y, int layer, const std::vector<GameElements>& leaveAlone);
  void JoinCarpetEdges(int x, int y);
  /// Destroys the views that were taken out of their cells and not put back.
  void ReleaseLooseViews();
  // The board's dressing (level/board_dressing.cpp).
  Ref<Node> MakePortal(Position cell, Position other, const char* hiddenSide, bool exit);
  float DressingRotation(Position cell, bool exit) const;
  void AddCornerPieces(int x, int y);
  void AddCornerPiece(int templateNumber, int x, int y, Vec2 quadrant);
  bool IsBoardCell(int x, int y) const;
  // The frame's drawing (level/board_frame.cpp).
  void DrawPiece(GameBlock& tile, int x, int y);
  void StraightDrop(GameBlock& tile, int x, int y);
  void PathDrop(GameBlock& tile, int x, int y);
  void WobbleCover(int x, int y);
  void AnimateExitPortal(Position entrance);
  Vec3 PathMirrorPosition(Position entrance, float fraction) const;
  // Showing and hiding the board (level/board_show.cpp).
  bool ShowCell(int x, int y, float delay);
  bool HideCell(int x, int y, float delay);
  void ShowPortalOf(Position cell, const OrderedMap<Position, Ref<Node>>& portals, const char* effect, float delay);
  // Collects.
  struct CollectFlight;
  /// Each play starts its staggers afresh, and with no hat on its way to a curtain.
  void ResetCollects();
  void Stagger(float& delay, float& lastTime, GameElements element) const;
  bool CollectForTimedStage(int x, int y, TBlockColor color, float delay, Callback<void()> onStart);
  bool CollectForTarget(int x, int y, GameElements element, TBlockColor color, float delay, Callback<void()> onStart);
  bool AddCurtainCollect(int x, int y, GameElements element, TBlockColor color, float delay, Callback<void()> onStart,
                         const CollectLook& look = {});
  void FlyCollect(const CollectFlight& flight);
  /// Where the curtain's badge stands; its anchor cell while it has no view.
  Vec3 CurtainDropPoint(const Curtain& curtain) const;
  Action LandOnCurtain(const std::shared_ptr<Curtain>& curtain);
  /// The landing of a target's unit: the check, and the panel's count.
  void LandCollect(int collectIndex);
  void SparkleGoal(int collectIndex, float delay);
  Vec3 GoalPosition(int collectIndex) const;
  // Growth and moves.
  void GrowOverPieces(GameElements element, bool& flag);
  void MoveVirus(Position virus, int hp, const std::shared_ptr<int>& inFlight);
  /// The cell of the tile with that id in the used rectangle, or `UnAvailablePos`.
  Position FindTile(int id) const;
  void JumpChess(Position chess);
  void FlyGlove(Position from, Position to, int hp);
  // Extra steps.
  void ResumeAfterExtraSteps();
  void AddExtraSteps(int steps);
  void LogAddStep(int price, bool useItem);
  // Touches, hints, boosters and pre-level items.
  bool TakesTouch(const Gesture& gesture) const;
  void DragTowards(TDirection direction);
  void ReleaseOnCell(Position cell);
  void TapWithBooster(Position cell);
  bool TutorialExpectsSwap(Position p1, Position p2);
  ExchangeReslut CheckSwapForHint(Position cell, Position neighbour, bool showAnim);
  void KeepBetterHint(const ExchangeReslut& candidate, int& best);
  void EndHelpAnim(const std::vector<Position>& shown);
  void StopHelpAnim(const std::vector<Position>& shown);
  void DealInto(Position cell, std::vector<Ref<GameBlock>>& pool);
  void PutResortedPiece(GameBlock& piece, Position cell);
  void FlyResortedPiece(size_t index);
  void PlayExchangeHand(DVec3 from, DVec3 to);
  void ShowTradedPieces(Position pos1, Position pos2, Ref<GameBlock> block1, Ref<GameBlock> block2);
  std::vector<Ref<LayerItem>> GetCellLayerViews(int x, int y) const;
  void MoveRainbowsLast();
  GameElements ItemPiece(GameItem item);
  void PlaceBoardItem(const PrePlayingItems& entry, float delay);
  void FlyItemOnto(const std::string& image, const std::string& sound, DVec3 at, float delay, Action begin,
                   Action landed);
  void RemovePending(const PrePlayingItems& entry);
  void RemovePendingWithId(int id);
  std::vector<PrePlayingItems> PendingOfType(PrePlayingItems::Type type) const;
  Ref<Node> TakeEventCarrier(const std::string& prefab) const;
  void LaunchEventCarrier(Ref<Node> carrier, const std::string& agile, const std::string& itemFlight,
                          const std::vector<PrePlayingItems>& entries, const std::vector<GameElements>& pieces,
                          bool sail);
  void LaunchEventItem(Ref<Node> carrier, size_t index, const std::string& itemFlight, const PrePlayingItems& entry,
                       GameElements piece, bool sail);
  void PlaceSpecialOnStart(GameElements element, Position cell);
};

}  // namespace lh
