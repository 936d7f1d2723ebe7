#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bake/levels/level_compiler.h"
#include "bake/source.h"
#include "board/game_area.h"
#include "devtools/tester/auto_play_area.h"
#include "drive/commands.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/start_game.h"
#include "framework/ui/ui_window_manager.h"
#include "home/story/story_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/device/data_folder.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/input/gestures.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/states/game_state.h"
#include "shell/states/home_state.h"
#include "shell/states/map_state_selector.h"
#include "stage/file/level_file.h"
#include "stage/game_block.h"
#include "stage/stage_data.h"

// The driver's commands inside a level: entering one, touching its cells as a finger would, following the game's own
// hints, and reading the board.

namespace lh::drive {
namespace {

/// A drag reaches its neighbouring cell in this many moves, one a frame.
constexpr int kDragMoves = 4;
/// `play on` adds this many steps whenever the level is down to its last one.
constexpr int kTopUpSteps = 5;
constexpr int kMostMovesOn = 500;

GameLogic& Logic() {
  if (!GameLogic::Instance || !GameLogic::Instance->m_bAvailable) {
    throw CommandError("no level is running; \"level N\" enters one");
  }
  return *GameLogic::Instance;
}

bool IsOver(const GameLogic& logic) {
  using enum TGameFlow;
  const TGameFlow flow = logic.m_gameFlow;
  return logic.m_hasProgressFinished || flow == EGameState_GameFaile || flow == EGameState_GameRealFaile ||
         flow == EGameState_End || !logic.m_bAvailable;
}

/// Nothing on the board moves, and the next touch would count; or the level has reached its end.
bool Rests() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!logic || IsOver(*logic)) {
    return true;
  }
  return logic->m_gameFlow == TGameFlow::EGameState_Playing && logic->m_prePlayingItem.empty() &&
         !logic->needCheckStage && logic->IsNothingMoving(true);
}

void Settle(Run& run) {
  run.Until(Rests, "the board to rest");
}

// ---- Entering a level

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw CommandError("cannot read " + path);
  }
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// A relative path is read from beside the script when nothing of that name lies in the working folder.
std::string BesideTheScript(const Run& run, const std::string& path) {
  const std::filesystem::path given(path);
  if (given.is_absolute() || std::filesystem::exists(given) || run.ScriptFolder().empty()) {
    return path;
  }
  return (std::filesystem::path(run.ScriptFolder()) / given).string();
}

/// A level source (".level") or a baked level file.
std::shared_ptr<StageData> LoadLevelFile(const std::string& path) {
  const std::string text = ReadFile(path);
  if (std::filesystem::path(path).extension() == ".level") {
    try {
      return bake::CompileLevelText(text, path);
    } catch (const std::exception& error) {
      throw CommandError(error.what());
    }
  }
  std::shared_ptr<StageData> stage = ReadLevelFile(text);
  if (!stage) {
    throw CommandError(path + " is no level file");
  }
  return stage;
}

std::shared_ptr<StageData> LoadLevel(const Run& run, const std::string& which) {
  if (const std::optional<int> number = TryParse<int>(which)) {
    std::shared_ptr<StageData> stage = StageData::LoadStage(*number, 0);
    if (!stage) {
      throw CommandError("there is no level " + which);
    }
    return stage;
  }
  return LoadLevelFile(BesideTheScript(run, which));
}

bool ReadyForTheFirstMove() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  return logic && logic->m_bAvailable && logic->m_bReadyToStart == 2 && logic->m_showFinish &&
         App::Flow() == App::AppFlow::StateNormal && logic->IsMoveAble() && Rests();
}

bool CurtainDrawn() {
  const Ref<UIWindow> curtain = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UILoading") : nullptr;
  return curtain && curtain->State != UIWindowState::Hide && curtain->State != UIWindowState::None;
}

/// The home has loaded, and its curtain has lifted.
bool AtHome() {
  return App::Flow() == App::AppFlow::StateNormal && App::Instance->CurentState().As<HomeState>() && !CurtainDrawn();
}

/// No change of state is under way, and no curtain hides the screen.
bool StateSettled() {
  return App::Flow() == App::AppFlow::StateNormal && App::Instance->CurentState() && !CurtainDrawn();
}

bool StoryPlays() {
  return StoryManager::Instance && StoryManager::Instance->IsPlaying();
}

/// Ends a playing story as the dialog's Skip does: the dialog leaves first, and the story ends once it has gone. A
/// story that a level was left to would otherwise go on, and its own change of state would clash with the driver's.
void LeaveStory(Run& run) {
  if (!StoryPlays()) {
    return;
  }
  StoryManager& stories = *StoryManager::Instance;
  if (stories.GetDialogWindow()) {
    stories.CloseDialog();
    stories.SetOnDialogClose([] {
      if (StoryPlays()) {
        StoryManager::Instance->SkipCurrentStory();
      }
    });
  } else {
    stories.SkipCurrentStory();
  }
  run.Until([] { return !StoryPlays() && StateSettled(); }, "the story to end");
}

bool PopUpOpen() {
  return UIWindowManager::Instance && UIWindowManager::Instance->CurrentPop();
}

bool HasLeft(const Ref<UIWindow>& window) {
  return !window || !window->Activite();
}

/// Leaves a pop-up as a player would, by the back key, so that it ends as its own buttons end it: a reward window
/// closed from outside counts as cut short and comes back. A window that the key leaves open is closed from outside.
void LeavePopUp(Run& run) {
  constexpr int kBackFrames = 30;
  const Ref<UIWindow> leaving = UIWindowManager::Instance->CurrentPop();
  // A window takes no key while it opens.
  run.Until([leaving] { return !leaving || leaving->State != UIWindowState::Showing; }, "the pop-up to open");
  PressBack(run);
  for (int frame = 0; frame < kBackFrames && !HasLeft(leaving); ++frame) {
    run.Frame();
  }
  if (!HasLeft(leaving)) {
    UIWindowManager::Instance->ClearWindowStack();
    UIWindowManager::Instance->ClosePop();
  }
  run.Until([leaving] { return !leaving || leaving->State != UIWindowState::Hiding; }, "the pop-up to close");
}

/// Closes the home's pop-ups, those waiting behind them too. A player reaches the level start only once the home is
/// clear; a pop-up still open when the state changes would stay over the board, since the home's windows live on
/// across states.
void ClearHome(Run& run) {
  // The home's queue may bring another pop-up as each one closes; each event has one at most.
  constexpr int kMostPopUps = 32;
  for (int closed = 0; PopUpOpen(); ++closed) {
    if (closed == kMostPopUps) {
      throw CommandError("the home's pop-ups keep coming back");
    }
    LeavePopUp(run);
  }
}

}  // namespace

// Levels come from the home, which has the stages loaded.
void GoHome(Run& run) {
  if (!run.HasBooted()) {
    run.MarkBooted();
    StartGame();
    run.Until([] { return App::Flow() == App::AppFlow::StateNormal && App::Instance->CurentState(); }, "the title");
  }
  if (!AtHome()) {
    App::Instance->ChangeState(MapStateSelector::GetMapState());
    run.Until(AtHome, "the home");
  }
}

namespace {

/// The level that the panel names and that a win moves on from: the file's own, or else the player's, in whose place
/// a file that names none is played.
int LevelNumberOf(const StageData& stage) {
  return stage.StageNum > 0 ? stage.StageNum : LocalUser::Current().AvailabeStage;
}

Reply EnterLevel(Run& run, Arguments& arguments) {
  const std::string which = arguments.Word("N or FILE");
  std::optional<int32_t> seed;
  if (!arguments.AtEnd()) {
    seed = static_cast<int32_t>(arguments.Number("SEED"));
  }
  if (run.HasBooted()) {
    // A tap may have just left for a level or the home: see where it lands before asking.
    run.Until(StateSettled, "the change of state to end");
  }
  if (GlobalVars::IsInLevel()) {
    throw CommandError("a level runs already");
  }
  GoHome(run);
  LeaveStory(run);
  ClearHome(run);
  std::shared_ptr<StageData> stage = LoadLevel(run, which);
  if (seed) {
    stage->Seed = *seed;
  }
  GlobalVars::CurStageNum = LevelNumberOf(*stage);
  GlobalVars::CurStageData = std::move(stage);
  App::Instance->ChangeState(std::make_shared<GameState>());
  run.Until(ReadyForTheFirstMove, "the level's first move");
  return {};
}

// ---- Touching cells

Vec2 ScreenPointOf(Position cell) {
  const DVec3 world = Logic().GetCellTouchPoint(cell);
  if (!GlobalVars::cameraGame) {
    return {world.x, world.y};
  }
  const Vec3 screen = GlobalVars::cameraGame->WorldToScreen(world);
  return {screen.x, screen.y};
}

Position ReadCell(Arguments& arguments) {
  const int x = static_cast<int>(arguments.Number("X"));
  const int y = static_cast<int>(arguments.Number("Y"));
  const Position cell(x, y);
  if (!cell.IsAvailable() || !Logic().gameArea->HasGridDatas(x, y)) {
    throw CommandError(cell.ToString() + " is no cell of the board");
  }
  return cell;
}

void Drag(Run& run, Position from, Position to) {
  const Vec2 start = ScreenPointOf(from);
  const Vec2 end = ScreenPointOf(to);
  Input::Press(start);
  run.Frame();
  for (int move = 1; move <= kDragMoves; ++move) {
    Input::Move(Lerp(start, end, static_cast<float>(move) / kDragMoves));
    run.Frame();
  }
  Input::Release(end);
  run.Frame();
}

void Tap(Run& run, Position cell) {
  Input::Tap(ScreenPointOf(cell));
  run.Frame();
}

void DoubleTap(Run& run, Position cell) {
  Tap(run, cell);
  Tap(run, cell);
}

Reply Swap(Run& run, Arguments& arguments) {
  const Position from = ReadCell(arguments);
  const Position to = ReadCell(arguments);
  if (Position::GetSqrtDistance(from, to) != 1) {
    throw CommandError(from.ToString() + " and " + to.ToString() + " are no neighbours");
  }
  Settle(run);
  Drag(run, from, to);
  Settle(run);
  return {};
}

Reply Touch(Run& run, Arguments& arguments) {
  const Position cell = ReadCell(arguments);
  Settle(run);
  Tap(run, cell);
  // A tap that is not the first half of a double tap is told once its time has passed.
  run.For(Gestures::kDoubleTapSeconds + Engine::kFixedStep);
  Settle(run);
  return {};
}

Reply Double(Run& run, Arguments& arguments) {
  const Position cell = ReadCell(arguments);
  Settle(run);
  DoubleTap(run, cell);
  Settle(run);
  return {};
}

Reply SettleBoard(Run& run, Arguments&) {
  Logic();
  Settle(run);
  return {};
}

// ---- Following the hints

/// A tutorial page waits for the player's action, and holds every other touch until then.
bool TutorialWaits() {
  return FtueManager::Instance && FtueManager::Instance->GetState() == FtueManager::FtueState::WaitingAction;
}

bool TutorialWants(FtueManager::ContinueType action) {
  return TutorialWaits() && FtueManager::Instance->IsAction(action);
}

bool TutorialPoints(const GameLogic& logic, Position first, Position second) {
  return FtueManager::Instance->IsFtueObj({logic.GetFtueObj(first.x, first.y), logic.GetFtueObj(second.x, second.y)});
}

/// The tutorial's swap, its piece first; nullopt when it points at no neighbours.
std::optional<std::pair<Position, Position>> TutorialSwap(const GameLogic& logic) {
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const Position cell(x, y);
      for (const Position next : {Position(x + 1, y), Position(x, y + 1)}) {
        if (next.x > GameLogic::BlockXEnd || next.y > GameLogic::BlockYEnd) {
          continue;
        }
        if (TutorialPoints(logic, cell, next)) {
          return std::pair(cell, next);
        }
        if (TutorialPoints(logic, next, cell)) {
          return std::pair(next, cell);
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<Position> TutorialCell(const GameLogic& logic) {
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (TutorialPoints(logic, {x, y}, {x, y})) {
        return Position(x, y);
      }
    }
  }
  return std::nullopt;
}

/// Plays what the waiting tutorial page asks for, as the player it teaches would.
void FollowTutorial(Run& run) {
  const GameLogic& logic = Logic();
  using Type = FtueManager::ContinueType;
  if (TutorialWants(Type::DragObj)) {
    const auto swap = TutorialSwap(logic);
    if (!swap) {
      throw CommandError("the tutorial waits for a swap of pieces that the board does not hold");
    }
    Drag(run, swap->first, swap->second);
  } else if (TutorialWants(Type::DoubleClick)) {
    const std::optional<Position> cell = TutorialCell(logic);
    if (!cell) {
      throw CommandError("the tutorial waits for a double tap on a piece that the board does not hold");
    }
    DoubleTap(run, *cell);
  } else if (TutorialWants(Type::ClickAny)) {
    Input::Tap(Vec2(Screen::Size()) / 2.0f);
    run.Frame();
  } else {
    throw CommandError("the tutorial waits for a tap on a window, which \"play\" does not give");
  }
}

/// Makes the stored hint's move; false when there is none.
bool FollowHint(Run& run) {
  GameLogic& logic = Logic();
  const ExchangeReslut hint = logic.m_help;
  if (!hint.result) {
    return false;
  }
  using Action = ExchangeReslut::ExchangeAction;
  if (hint.action == Action::P1_Click) {
    DoubleTap(run, hint.p1);
  } else if (hint.action == Action::P2_Click) {
    DoubleTap(run, hint.p2);
  } else {
    Drag(run, hint.p1, hint.p2);
  }
  return true;
}

/// "Block Purple 3 of 15, Cage 2 of 5": what each unmet goal still wants.
std::string GoalsLeft(const GameArea& area) {
  std::string left;
  for (const CollectItem& target : area.CollectTargets) {
    if (target.target == GameElements::None || target.currentNum >= target.targetNum) {
      continue;
    }
    std::string goal(EnumName(target.target));
    if (target.color != TBlockColor::None) {
      goal += " " + std::string(EnumName(target.color));
    }
    goal += " " + ToText(target.targetNum - target.currentNum) + " of " + ToText(target.targetNum);
    left += (left.empty() ? "" : ", ") + goal;
  }
  return left.empty() ? "no goal, yet no win" : left;
}

bool Won(const GameLogic& logic) {
  return logic.m_hasProgressFinished && logic.GetFailReason() == TGameFailReason::None;
}

Reply Play(Run& run, Arguments& arguments) {
  bool topUp = false;
  int most = kMostMovesOn;
  if (!arguments.AtEnd()) {
    const std::string word = arguments.Word("MOVES or \"on\"");
    topUp = word == "on";
    if (!topUp) {
      const std::optional<int> moves = TryParse<int>(word);
      if (!moves || *moves < 0) {
        throw CommandError("MOVES is a count, or \"on\"");
      }
      most = *moves;
    }
  }
  const double start = Time::PreciseReal();
  int moves = 0;
  for (Settle(run); moves < most && !IsOver(Logic()); Settle(run)) {
    GameLogic& logic = Logic();
    if (topUp && logic.gameArea->StageType == StageType::Normal && logic.gameArea->LeftSteps() <= 1) {
      logic.gameArea->LeftSteps(logic.gameArea->LeftSteps() + kTopUpSteps);
    }
    run.Until([] { return GameLogic::Instance && (GameLogic::Instance->m_help.result || !Rests() || TutorialWaits()); },
              "a hint");
    if (TutorialWaits()) {
      // A tap that turns a page of text is no move.
      const bool move = !TutorialWants(FtueManager::ContinueType::ClickAny);
      FollowTutorial(run);
      moves += move ? 1 : 0;
    } else if (FollowHint(run)) {
      ++moves;
    }
  }
  if (topUp && !Won(Logic())) {
    const std::string how = moves >= most ? ToText(moves) + " moves did not win the level"
                                          : "the level was lost after " + ToText(moves) + " moves";
    throw CommandError(how + "; its goals left: " + GoalsLeft(*Logic().gameArea));
  }
  JsonObject result;
  result["won"] = Won(Logic());
  result["moves"] = moves;
  result["seconds"] = std::round((Time::PreciseReal() - start) * 10) / 10;
  return Json(std::move(result));
}

/// `steps N`: sets the steps left in the running level, as a shorter level would have them.
Reply SetSteps(Run& /*run*/, Arguments& arguments) {
  const double steps = arguments.Number("STEPS");
  if (steps < 0) {
    throw CommandError("STEPS is a count");
  }
  Logic().gameArea->LeftSteps(static_cast<int>(steps));
  return {};
}

// ---- The automatic tester

/// A run of the tester's series may take this much game time, restarts included, before the driver gives up.
constexpr double kMostGameSecondsPerRun = 1200;
constexpr float kDefaultTimeScale = 2;

/// The statistics files in the data folder, by name, with their lines.
Json StatisticsFiles() {
  JsonObject files;
  const std::filesystem::path folder = DataFolder::Path() / "Statistics";
  if (!std::filesystem::is_directory(folder)) {
    return Json(std::move(files));
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string text = ReadFile(entry.path().string());
    files[entry.path().filename().string()] = std::ranges::count(text, '\n');
  }
  return Json(std::move(files));
}

/// `autoplay START END TIMES [SCALE]`: the tester plays the series as the developer panel starts it, to its end.
/// Prints the records that the clipboard got, and the statistics files with their lines.
Reply AutoPlaySeries(Run& run, Arguments& arguments) {
  const int start = static_cast<int>(arguments.Number("START"));
  const int end = static_cast<int>(arguments.Number("END"));
  const int times = static_cast<int>(arguments.Number("TIMES"));
  const float scale = arguments.AtEnd() ? kDefaultTimeScale : static_cast<float>(arguments.Number("SCALE"));
  if (times < 1 || scale <= 0) {
    throw CommandError("TIMES is at least 1, and SCALE above 0");
  }
  GoHome(run);
  LeaveStory(run);
  ClearHome(run);
  AutoPlayArea& tester = AutoPlayArea::Instance();
  tester.StartAutoPlay(start, end, times, scale);
  if (!AutoPlayArea::Running()) {
    throw CommandError("the tester did not start");
  }
  const int runs = times * std::max(1, end - start + 1);
  const double deadline = Time::PreciseNow() + runs * kMostGameSecondsPerRun;
  while (AutoPlayArea::Running()) {
    if (Time::PreciseNow() > deadline) {
      throw CommandError("the series took longer than " + ToText(kMostGameSecondsPerRun) + " s a run");
    }
    run.Frame();
  }
  JsonObject result;
  result["statistics"] = ParseJson(Device::Clipboard());
  result["files"] = StatisticsFiles();
  return Json(std::move(result));
}

// ---- Reading the board

Json ElementJson(GameElements element, TBlockColor color, int hp) {
  JsonObject item;
  item["element"] = EnumName(element);
  item["color"] = EnumName(color);
  item["hp"] = hp;
  return Json(std::move(item));
}

Json CellJson(const GameArea& area, int x, int y) {
  if (!area.GridDatas[x][y]) {
    return Json();
  }
  JsonArray elements;
  if (const GameBlock* piece = area.GetBlock(x, y)) {
    elements.push_back(ElementJson(piece->Element(), piece->color, piece->hp));
  }
  for (const GridData& layer : area.GridDatas[x][y]->Grids) {
    if (layer.element != GameElements::None && layer.element != GameElements::Block) {
      elements.push_back(ElementJson(layer.element, layer.color, layer.hp));
    }
  }
  return Json(std::move(elements));
}

Json BoardJson(Run&, Arguments&) {
  const GameLogic& logic = Logic();
  const GameArea& area = *logic.gameArea;
  JsonObject board;
  board["flow"] = EnumName(logic.m_gameFlow);
  board["steps"] = area.LeftSteps();
  JsonArray targets;
  for (const CollectItem& target : area.CollectTargets) {
    if (target.target == GameElements::None) {
      continue;
    }
    JsonObject entry;
    entry["element"] = EnumName(target.target);
    entry["color"] = EnumName(target.color);
    entry["collected"] = target.currentNum;
    entry["wanted"] = target.targetNum;
    targets.push_back(Json(std::move(entry)));
  }
  board["targets"] = Json(std::move(targets));
  JsonArray rows;
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    JsonArray row;
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      row.push_back(CellJson(area, x, y));
    }
    rows.push_back(Json(std::move(row)));
  }
  board["cells"] = Json(std::move(rows));
  return Json(std::move(board));
}

constexpr Command kCommands[] = {
    {"level", EnterLevel},   {"swap", Swap}, {"touch", Touch},    {"double", Double},
    {"settle", SettleBoard}, {"play", Play}, {"steps", SetSteps}, {"autoplay", AutoPlaySeries}};
constexpr Query kQueries[] = {{.name = "board", .answer = BoardJson, .is_record = true}};

}  // namespace

std::span<const Command> LevelCommands() {
  return kCommands;
}

std::span<const Query> LevelQueries() {
  return kQueries;
}

}  // namespace lh::drive
