/*
 * Builds the level's logic once, then sets up and clears one level after another on it. The
 * constructor makes the board and the reward tables; Init reads the stage, measures the play area,
 * makes the cell views and fills the board; ClearGame takes all this down again. Views are
 * optional throughout: without a state or templates the nodes stay empty and the rules still run.
 * The steps of InitRes and InitLogic build on one another, so their order must be kept.
 */
#include <fmt/format.h>

#include <random>

#include "board/element_counter.h"
#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "platform/core/random.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"
#include "shell/game_pop_manager.h"
#include "shop/ads/ads_play_setting.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr const char* kTag = "GameLogic";
constexpr const char* kBoardRoot = "GameArea";
constexpr const char* kLowBombCoinUserKey = "LowBombCoinUser";
constexpr const char* kGameFailCountKey = "GameFialCount";
constexpr const char* kSwitchMarker = "Effect_ExchangeTi";
// Far outside the board, so a marker that has not been placed cannot be seen on it.
constexpr Vec3 kMarkerHidden{-1000, -1000, 0};
/// Pre-level rainbows keep apart in this many levels out of a hundred.
constexpr int kKeepDistancePercent = 80;

using CacheLevel = GameObjectPool::CacheLevel;

/// What the pools hold before play begins, so that the first explosions make no objects.
struct Warm {
  std::string name;
  int copies;
};

std::vector<Warm> WarmObjects() {
  using enum GameElements;
  std::vector<Warm> warm;
  for (GameElements piece : {Bomb, FlyBomb, LineHorizontal, LineVertical}) {
    warm.push_back({GameUitil::GetElementPrefabName(piece), 5});
  }
  warm.push_back({GameUitil::GetElementPrefabName(Rainbow), 2});
  for (GameElements piece : {Bomb, FlyBomb, LineHorizontal}) {
    warm.push_back({GameUitil::GetEatEffectStr(piece, TBlockColor::None, 1), 5});
  }
  warm.push_back({"EatEffect_Line", 4});
  warm.push_back({"EatEffect_LineWhole", 10});
  warm.push_back({"Effect_Rainbow_Icon", 1});
  warm.push_back({"Effect_DoubleRainbow", 1});
  warm.push_back({"Effect_Rainbow_Line", 15});
  warm.push_back({"Effect_Rainbow_Blocks", 15});
  // These are the pieces' own colours; the special pieces above have no colour and are asked for
  // with None.
  for (TBlockColor color :
       {TBlockColor::Purple, TBlockColor::Green, TBlockColor::Pink, TBlockColor::Yellow, TBlockColor::Red}) {
    warm.push_back({GameUitil::GetEatEffectStr(Block, color, 1), 5});
  }
  warm.push_back({"Effect_CollectFly", 10});
  return warm;
}

/// The rules' tests play levels without any content: then the level has no board root and no views, and no template
/// is asked for that is not there.
bool HasPrefab(const std::string& name) {
  return GameBundleManager::GetPrefab(name) != nullptr;
}

/// Festival coins lie on about one plain piece in six, drawn from the shared generator.
bool RandomFestivalDraw() {
  constexpr int kFestivalPercent = 16;
  return Random::Range(0, 100) < kFestivalPercent;
}

bool AutoPassSwitch() {
  return DebugSwitch::Instance && DebugSwitch::Instance->AutoPass;
}

bool StageHasTutorial() {
  return FtueManager::Instance &&
         FtueManager::Instance->HasStageFtue(GlobalVars::CurStageNum, GlobalVars::CurStageDimension, true);
}

bool AnyInfiniteBooster() {
  using enum GameItem;
  return InfiniteItemManager::HasInfiniteItem(Item_InfiniteRainbow) ||
         InfiniteItemManager::HasInfiniteItem(Item_InfiniteBomb) ||
         InfiniteItemManager::HasInfiniteItem(Item_InfiniteFly);
}

bool AnyStartStageItem() {
  return std::ranges::any_of(GameLogic::StartStageItem, [](GameItem item) { return item != GameItem::None; });
}

/// Four levels in five, drawn from the clock and not from the level's stream.
bool DrawKeepDistance() {
  std::minstd_rand fresh(static_cast<std::minstd_rand::result_type>(Timer::millisecondNow()));
  // Draws from 0 to 99 and accepts 20 and above, which is 80 values out of 100.
  return std::uniform_int_distribution<int>(0, 99)(fresh) >= 100 - kKeepDistancePercent;
}

}  // namespace

// ---- Construction

const MatchConfig& GameLogic::Config() {
  // The defaults serve until a configuration is loaded. The instance is asked for at every call,
  // so a later load takes effect without a restart.
  static const MatchConfig defaults;
  const MatchConfig* loaded = MatchConfig::Instance();
  return loaded ? *loaded : defaults;
}

GameLogic::GameLogic() {
  // A second instance gets no board and does not replace the first. Its public entry points find
  // this out through IsRefused.
  if (Instance) {
    GameDebug::LogError(kTag, "重复的GameLogic实例");
    return;
  }
  Instance = this;
  InitSingleton();
}

GameLogic::~GameLogic() = default;

// An empty gameArea marks a refused instance, because LoadGameArea makes the board on every
// instance that was accepted. The name of the call goes into the error.
bool GameLogic::IsRefused(std::string_view call) const {
  if (gameArea) {
    return false;
  }
  GameDebug::LogError(kTag, fmt::format("{} on a refused GameLogic, which has no board", call));
  return true;
}

void GameLogic::InitSingleton() {
  LoadElementAtlas(GlobalVars::CurStageNum);
  if (GlobalVars::matchRoot) {
    gameBackground = AppExtensions::FindComponent<SpriteRenderer>(GlobalVars::matchRoot, "GameBackground");
  }
  showedBattlePassTip = false;
  LoadGameArea();
  // Written the first time alone, so a player stays in the same coin group when later versions no
  // longer see a new user. It must precede the tables below, which read the key.
  if (!DB::HasKey(kLowBombCoinUserKey)) {
    DB::SetInt(kLowBombCoinUserKey, App::isVersionNewUser ? 1 : 0);
  }
  LoadBombCoinTables(Config().bombCoinConfig);
}

// Fills two tables from one list: what a piece pays, and the weighted list that QuickEnd draws
// from. Running it twice would report every entry as a duplicate.
void GameLogic::LoadBombCoinTables(const std::vector<BombCoinConfig>& config) {
  const bool lowCoins = DB::GetInt(kLowBombCoinUserKey) == 1;
  for (const BombCoinConfig& entry : config) {
    BombCoinConfig paid = entry;
    // Players in the low-coin group get 1 coin for a piece, whatever the configuration says; the
    // weights are the same for both groups.
    paid.coin = lowCoins ? 1 : entry.coin;
    if (!bombCoinConfig.TryAdd(entry.element, paid)) {
      GameDebug::LogError(kTag, "bombCoinConfig lists " + EnumName(entry.element) + " twice; the first holds");
      // Skipping the rest keeps a repeated element from adding its weight a second time.
      continue;
    }
    // A weight of 3 adds the element three times. Zero or less adds none: such a piece still pays
    // when it lies on the board, but is not drawn for a step left.
    bombCoinWeight.insert(bombCoinWeight.end(), std::max(entry.weight, 0), entry.element);
  }
}

void GameLogic::LoadGameArea() {
  State* state = LevelWindows::CurrentState();
  if (state && HasPrefab(kBoardRoot)) {
    gameAreaPrefab = state->Pool.CreatePrefab(kBoardRoot, CacheLevel::NoRelease);
  }
  if (gameAreaPrefab) {
    gameAreaPrefab->SetParent(GlobalVars::matchRoot);
    gameAreaPrefab->SetName(kBoardRoot);
    gameAreaPrefab->SetActive(true);
    gameAreaPrefab->SetLocalPosition({0, 0, 0});
    gameAreaPrefab->SetLocalScale({1, 1, 1});
    FindGameAreaParts();
    CreateSwitchMarkers();
  }
  for (size_t i = 0; i < m_angle4DirInstances.size(); ++i) {
    // The nodes are numbered from 1 and the array from 0, so index 0 holds Angle1. They stay
    // hidden until InitLogic shows them.
    m_angle4DirInstances[i] = Scene::Find("Angle" + std::to_string(i + 1));
    AppExtensions::SetActive(m_angle4DirInstances[i], false);
  }
  // Made even without a board root, since the rules need no views.
  gameArea = std::make_shared<GameArea>();
  gameArea->Init();
}

// Needs the board root. A part that the template lacks is left empty, so its users have to allow
// for that.
void GameLogic::FindGameAreaParts() {
  greatPrefab = gameAreaPrefab->FindPath("GreatPrefab");
  m_capsPool = AppExtensions::FindTransform(gameAreaPrefab, "CapsPool");
  m_gridPanel = AppExtensions::FindTransform(gameAreaPrefab, "GridPanel");
  m_selectFrame = m_capsPool ? m_capsPool->FindPath("SelectFrame") : Ref<Node>();
  m_gameZonePanel = AppExtensions::FindTransform(gameAreaPrefab, "GameZonePanel");
  m_clipCamera = AppExtensions::FindComponent<Camera>(gameAreaPrefab, "ClipCamera");
  m_zoneClipSprite = AppExtensions::FindComponent<SpriteRenderer>(gameAreaPrefab, "ZoneClip");
  m_zoneClip = AppExtensions::FindComponent<SpriteMask>(gameAreaPrefab, "ZoneClip");
  if (m_zoneClip) {
    // Clips the pieces' sorting orders above 0 up to 100; a half-transparent floor pixel does not clip.
    constexpr int kClipBack = 0;
    constexpr int kClipFront = 100;
    m_zoneClip->SetOrderRange(kClipBack, kClipFront);
    m_zoneClip->SetAlphaCutoff(1);
  }
  m_floor = AppExtensions::FindTransform(gameAreaPrefab, "Floor");
  m_emptyFloor = AppExtensions::FindTransform(gameAreaPrefab, "EmptyFloor");
}

void GameLogic::CreateSwitchMarkers() {
  // The state is not tested here: this runs after the board root was made, and that already took a
  // state.
  State* state = LevelWindows::CurrentState();
  if (!HasPrefab(kSwitchMarker)) {
    return;
  }
  for (Ref<Node>& marker : m_switchSelectItems) {
    marker = state->Pool.CreatePrefab(kSwitchMarker, CacheLevel::NoRelease);
    marker->SetParent(m_gridPanel);
    marker->SetLocalPosition(kMarkerHidden);
    marker->SetLocalScale(GameBlock::BLOCK_SCALE);
    marker->SetLocalAngles({0, 0, 0});
    marker->SetActive(false);
  }
}

// ---- Setting a level up

void GameLogic::Init(int seed) {
  if (IsRefused("Init")) {
    return;
  }
  // Comes first because the game mode and the festival flag decide later steps, such as the
  // tutorial and the festival coins.
  ReadLevelStart();
  AdsPlaySetting::RefreshPerStage();
  GameDebug::DebugTrace(kTag, "StartStage:" + std::to_string(GlobalVars::CurStageNum));
  // Gives this play its own number. ClearGame raises it as well, so the time between two levels
  // does not share a number with either.
  ++m_playId;
  m_bAvailable = true;
  SetBackGround(LocalUser::Current().CurrentSelectGameBg);
  InitRes(seed);
  InitLogic();
}

void GameLogic::ReadLevelStart() {
  LevelStart start;
  // The events fill in the record; if none of them claims the level for the league, it is a normal
  // one.
  RunLiveEventSteps(&LiveEvent::onLevelStart, start);
  m_gameMode = start.league ? GameMode::League : GameMode::Normal;
  m_openFestival = start.festivalOpen;
}

void GameLogic::InitRes(int seed) {
  LoadElementAtlas(GlobalVars::CurStageNum);
  if (gameAreaPrefab) {
    gameAreaPrefab->SetLocalPosition({0, 0, 0});
    gameAreaPrefab->SetLocalAngles({0, 0, 0});
    gameAreaPrefab->SetLocalScale({1, 1, 1});
    gameAreaPrefab->SetActive(true);
  }
  // The stage data must be in place before the play area is measured, and the area before the cell
  // views are made.
  gameArea->RefreshStageData(*GlobalVars::CurStageData, seed);
  m_bReadyToStart = 0;
  CalcRuntimeGameArea();
  CreateGridSprites();
  SubscribeTouches();
  SetGameFlow(TGameFlow::EGameState_UnStart);
  WarmPools();
}

void GameLogic::CalcRuntimeGameArea() {
  // The bounds start the wrong way round, so the first cell found sets all four. A stage without
  // cells keeps 999 to -1, and loops over the play area then do not run.
  BlockXStart = 999;
  BlockXEnd = -1;
  BlockYStart = 999;
  BlockYEnd = -1;
  for (int x = 0; x < BlockCountX; ++x) {
    for (int y = 0; y < BlockCountY; ++y) {
      if (gameArea->HasGridDatas(x, y, false)) {
        BlockXStart = std::min(BlockXStart, x);
        BlockXEnd = std::max(BlockXEnd, x);
        BlockYStart = std::min(BlockYStart, y);
        BlockYEnd = std::max(BlockYEnd, y);
      }
    }
  }
  const float gap = Config().BLOCKOFFSET;
  const auto width = static_cast<float>(BlockAreaWidth());
  const auto height = static_cast<float>(BlockAreaHeight());
  // Half the size of the area, gaps included, is taken off to centre it, then the columns before
  // the first used one. With no gap, a width of 7 and a first column of 1, this gives -3.5 - 1 =
  // -4.5 block widths. The height works the same way.
  gameAreaX = -0.5f * (gap * (width - 1) + BLOCKWIDTH * width) - BLOCKWIDTH * static_cast<float>(BlockXStart);
  gameAreaY = -0.5f * (gap * (height - 1) + BLOCKHEIGHT * height) - BLOCKHEIGHT * static_cast<float>(BlockYStart);
}

void GameLogic::CreateGridSprites() {
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      // Cells without grid data get no view, so the entries of m_gridImgs have to be tested before
      // use.
      if (gameArea->HasGridDatas(x, y, false)) {
        m_gridImgs[x][y] = std::make_unique<GridSprites>();
      }
    }
  }
}

// UnsubscribeTouches must list the same five pairs: a handler missing there would stay attached
// after the level and be added again by the next one.
void GameLogic::SubscribeTouches() {
  Gestures::OnSimpleTap().Add(this, &GameLogic::OnTap);
  Gestures::OnSwipe().Add(this, &GameLogic::OnTouchMove);
  Gestures::OnTouchStart().Add(this, &GameLogic::OnTouchBegin);
  Gestures::OnRelease().Add(this, &GameLogic::OnTouchEnd);
  Gestures::OnDoubleTap().Add(this, &GameLogic::OnDoubleTap);
}

void GameLogic::UnsubscribeTouches() {
  Gestures::OnSimpleTap().Remove(this, &GameLogic::OnTap);
  Gestures::OnSwipe().Remove(this, &GameLogic::OnTouchMove);
  Gestures::OnTouchStart().Remove(this, &GameLogic::OnTouchBegin);
  Gestures::OnRelease().Remove(this, &GameLogic::OnTouchEnd);
  Gestures::OnDoubleTap().Remove(this, &GameLogic::OnDoubleTap);
}

void GameLogic::WarmPools() {
  State* state = LevelWindows::CurrentState();
  if (!state || !m_capsPool) {
    return;
  }
  AgileManager::PreloadAgileObjects();
  for (const Warm& warm : WarmObjects()) {
    // Templates that the content lacks are passed over, and their objects are then not made ahead.
    if (HasPrefab(warm.name)) {
      state->Pool.PreLoadPrefab(warm.name, m_capsPool, warm.copies, CacheLevel::NoRelease);
    }
  }
}

void GameLogic::InitLogic() {
  // League levels prepare no tutorial.
  if (m_gameMode == GameMode::Normal && FtueManager::Instance) {
    FtueManager::Instance->EndStepLeftAtHome();
    FtueManager::Instance->Prepare()
        .Stage(GlobalVars::CurStageNum)
        .Dimension(GlobalVars::CurStageDimension)
        .Trigger(FtueTriggerType::GameStart);
  }
  // Sets the time without starting the clock, which waits for StartRewardGame.
  TimeStageDuration = static_cast<float>(gameArea->StageDuration);
  m_shownLevelPassEffect = false;
  AppExtensions::SetActive(greatPrefab, false);
  // The base reward counts as earned from the start. Extra coins begin at 0, so the two totals
  // differ by this base.
  m_finishRewardCoin = Config().FinishRewardCoins;
  m_extraRewardCoin = 0;

  gameArea->ClearArea();
  SetClickMoveSelectedPos(Position::UnAvailablePos);
  m_randomKeepDistanceForRainbow = DrawKeepDistance();
  m_needRefreshPrePlayingItemValidatePos = true;
  m_hasSetStep = false;
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    left->UnlockStepNum();
  }
  gameArea->LeftSteps(gameArea->TotalStep);

  m_canUseColorList.clear();
  // Colours are numbered from 1, so a stage with four of them uses the values 1 to 4.
  for (int color = 1; color <= gameArea->ColorCount; ++color) {
    m_canUseColorList.push_back(static_cast<TBlockColor>(color));
  }
  useSubWeight = DecideSubWeight();

  for (const Ref<Node>& angle : m_angle4DirInstances) {
    AppExtensions::SetActive(angle, true);
  }
  RefreshPortal();
  RefreshFruitExit();
  DrawGridImg();
  ProcessAngles4Dir();
  PrepareZoneClip();

  // Snow, special pieces and festival coins are put on existing blocks, so the board is filled
  // first.
  FillBoard();
  MarkSnow();
  // With a carpet target the grid is drawn again, now that the blocks are in place.
  if (gameArea->GetCollectTargetIndex(GameElements::Carpet, TBlockColor::None) >= 0) {
    DrawGridImg();
  }
  InitSpecialBlock();
  // Follows MarkSnow, because a piece under snow must not get a coin.
  PutFestivalCoins();

  gameArea->CalcElementsCount();
  gameArea->InitPathDropEffectData();
  SetPrePlayingData();
  // The flow is set to Playing already, but this flag holds the chosen boosters back until the
  // opening has shown the board.
  m_showFinish = false;
  SetGameFlow(TGameFlow::EGameState_Playing);
  ShowGameBackground();
}

bool GameLogic::DecideSubWeight() {
  // InitSubWeight stands last so that it runs when nothing else rules the weights out. Boosters, a
  // tutorial or the stage's own switch each keep the plain weights.
  return ModuleSwitch::Instance().Get("DynamicWeight").IsActive() && !AnyInfiniteBooster() && !AnyStartStageItem() &&
         !StageHasTutorial() && !gameArea->CloseSubWeight && gameArea->InitSubWeight();
}

void GameLogic::MarkSnow() {
  for (int gridId : gameArea->Snows) {
    const Position cell = Position::CreatePosition(gridId);
    // A listed cell may hold no block, and is then skipped.
    if (GameBlock* block = gameArea->GetBlock(cell.x, cell.y)) {
      block->hasSnow = true;
      block->RefreshBlockSprite();
    }
  }
}

void GameLogic::PutFestivalCoins() {
  if (!m_openFestival) {
    return;
  }
  for (int x = 0; x < BlockCountX; ++x) {
    for (int y = 0; y < BlockCountY; ++y) {
      GameBlock* block = gameArea->GetBlock(x, y);
      // The draw comes last in the test, so the shared generator advances for suitable pieces
      // alone.
      if (block && block->Element() == GameElements::Block && !block->hasSnow && RandomFestivalDraw()) {
        block->hasFestival = true;
        block->RefreshBlockSprite();
      }
    }
  }
}

// ---- Tearing it down

void GameLogic::ReleaseAll() {
  ReleaseAngles();
  for (auto& column : m_gridImgs) {
    for (std::unique_ptr<GridSprites>& cell : column) {
      if (cell) {
        cell->Destory();
        cell.reset();
      }
    }
  }
  ReleaseLooseViews();
  UnsubscribeTouches();
  if (gameBackground) {
    gameBackground->SetSprite(nullptr);
  }
}

void GameLogic::ClearLogic(bool restartEffectClear) {
  FreeAllBlocks();
  m_finishRewardCoin = 0;
  m_extraRewardCoin = 0;
  // A restart with its effect keeps the start time of the current state, so waits measured from it
  // carry on.
  if (!restartEffectClear) {
    m_curStateStartTime = 0;
  }
  m_quickEnd = false;
  // Returns to the debug switch rather than to false, so automatic passing survives from one level
  // to the next.
  AutoPassMode = AutoPassSwitch();
  m_canUseColorList.clear();
  m_lastHelpTime = 0;
  m_lastPathEffectTime = 0;
  bHurryAnimPlayed = false;

  gameArea->ClearArea();
  gameArea->ClearLogic();

  m_prePlayingItem.clear();
  m_PrePlayingItemValidatePos.clear();
  m_needJumpChess.clear();
  ResetCollects();
  m_needRefreshPrePlayingItemValidatePos = true;
  AppExtensions::SetActive(m_gameZonePanel, true);
  SetClickMoveSelectedPos(Position::UnAvailablePos);
  ResetSwap();

  m_festivalCoin = 0;
  m_addStepTimes = 0;
  m_WatchAdsTimes = 0;
  m_analyticsStepTime = 0;
  m_useItemCount = 0;
  m_extraSteps = 0;
  m_leftSteps = 0;
  IsBuyItem = false;
  m_hasProgressFinished = false;
  m_curSpecialEffect = TSpecialEffect::ENone;
  IsUsingDoubleFly = false;
  showedBattlePassTip = false;
  m_help = ExchangeReslut::UnAvailableResult;

  GamePopManager::ClearWindow();
  // Flights without an animation queue their landing on this timer; one left over could pay coins
  // into the next level.
  Timer::ClearDelayTask();

  HasPopUI = false;
  IsTimeRewardPlaying = false;
  IsStartTimeReward = false;
  // Cleared with the clock flags, or a pause from this level could make ResumeRewardTime start the
  // clock of the next.
  m_rewardTimePaused = false;
  playTimeEndEffect = false;
  m_stageRewardCoin = 0;
}

void GameLogic::ClearGame() {
  if (IsRefused("ClearGame")) {
    return;
  }
  if (EffectManager::Instance) {
    EffectManager::Instance->RecoveryEffect();
  }
  ReleaseAll();
  ClearLogic(false);
  ++m_playId;
  // From here on Update returns at once, until the next Init.
  m_bAvailable = false;
  m_failReason = TGameFailReason::None;
  AppExtensions::SetActive(gameAreaPrefab, false);
  ReleaseZoneClip();
  HideUI();
}

void GameLogic::UnloadGame() {
  ClearGame();
  // A refused second instance must not clear the pointer to the first, which is still in use.
  if (Instance.Get() == this) {
    Instance = nullptr;
  }
}

// Sets the count in memory and in the database together, so the two agree after every change made
// through here.
void GameLogic::FailCount(int count) {
  m_failCount = count;
  DB::SetInt(kGameFailCountKey, count);
}

}  // namespace lh
