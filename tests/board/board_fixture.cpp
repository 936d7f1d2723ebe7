/*
 * Lets tests write a board as text, play it on a simulated clock and read it back as text.
 * ParseStage turns the text into StageData; Start loads that into the board, narrows the playing
 * rectangle and makes a block for each tile. Frame and Settle then move time and update the board,
 * and Dump writes the result in the same notation. The clock, the rectangle, the match timings and
 * the audio controller are global, so the destructor puts them back for the next test.
 */
#include "board/board_fixture.h"

#include <cctype>
#include <stdexcept>

#include "framework/app/app.h"
#include "platform/core/text.h"
#include "resources/game_audio_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr char kHole = '#';
constexpr char kEmpty = '.';
constexpr char kBirth = '*';
// Written by DumpCell for a block that the legend does not describe.
constexpr char kUnknownTile = '?';
constexpr int kStageNum = 1;
constexpr int kSeed = 1;
constexpr int kSteps = 20;
constexpr int kColors = 6;

using Rows = std::vector<std::vector<std::string>>;

// Splits the text into rows of cell tokens. Blank lines are dropped, so a raw string may begin
// with one without moving the board down; a row of holes has to be written out with # marks.
Rows Tokens(std::string_view text) {
  Rows rows;
  for (const std::string& line : Split(text, '\n')) {
    std::vector<std::string> cells = Split(Trim(line), " \t", EmptyPieces::Drop);
    if (!cells.empty()) {
      rows.push_back(std::move(cells));
    }
  }
  return rows;
}

/// Births and flags are lists by grid id; an empty entry is a cell without any.
void SetEntry(ListIntArray& lists, int gridId, int size, int index) {
  std::vector<int>& entry = lists.target.at(gridId).target;
  // Growing the list fills it with zeros and keeps what is set, so a second call for the same cell
  // adds an index to the first.
  entry.resize(size);
  entry.at(index) = 1;
}

GridData& TileLayer(DataItem& cell, GameElements element) {
  return cell.Grids.at(GameUitil::GetElementLayer(element));
}

/// Reads the hit points that may follow a mark, and moves past them.
int ReadHp(std::string_view token, size_t& at) {
  int hp = 0;
  bool any = false;
  // isdigit is undefined for negative values, which a plain char may have, hence the cast.
  while (at + 1 < token.size() && std::isdigit(static_cast<unsigned char>(token[at + 1]))) {
    hp = hp * 10 + (token[++at] - '0');
    any = true;
  }
  // A mark without digits means 1, while a written 0 stays 0.
  return any ? hp : 1;
}

// The first character is the tile and the others are marks: r_2* is a red block on a cell with ice
// of 2 hit points where blocks are born. Unknown characters throw, so that a slip in a test's
// board does not pass as an empty cell.
void ParseCell(StageData& stage, Position cell, std::string_view token, const BoardLegend& legend) {
  // Leaves the cell's data as it was created, which makes it a hole; marks after the # are not
  // read.
  if (token.front() == kHole) {
    return;
  }
  DataItem& data = stage.Datas.target(cell.x, cell.y);
  // Replaces the whole item, so it has to come before the tile and the marks are stored in it.
  data = DataItem::CreateOne();
  if (token.front() != kEmpty) {
    const auto tile = legend.tiles.find(token.front());
    if (tile == legend.tiles.end()) {
      throw std::invalid_argument("no tile is written " + std::string(token));
    }
    const GameElements element = tile->second.element;
    TileLayer(data, element) = {element, tile->second.color, GameUitil::GetElementDefaultHp(element)};
    // Cells written with a dot do not get this flag.
    SetEntry(stage.GridSettings, cell.ToInt(), kGridFlagCount, static_cast<int>(GridFlag::Generate));
  }
  for (size_t at = 1; at < token.size(); ++at) {
    if (token[at] == kBirth) {
      SetEntry(stage.Births, cell.ToInt(), kElementCount, static_cast<int>(GameElements::Block));
      continue;
    }
    const auto layer = legend.layers.find(token[at]);
    if (layer == legend.layers.end()) {
      throw std::invalid_argument("no mark is written " + std::string(1, token[at]) + " in " + std::string(token));
    }
    TileLayer(data, layer->second) = {layer->second, TBlockColor::None, ReadHp(token, at)};
  }
}

/// The kind that a cell's layers put in its tile, if any: the first that is not a layer kind.
const GridData* TileOf(const DataItem& cell) {
  // The result points into the cell and is valid as long as the cell's layers are.
  for (const GridData& layer : cell.Grids) {
    if (layer.element != GameElements::None && !GameUitil::IsGridElement(layer.element)) {
      return &layer;
    }
  }
  return nullptr;
}

}  // namespace

/// Hears the sound effects and nothing else.
class BoardTest::SoundRecorder final : public GameAudioManager::IAudioController {
 public:
  void PlaySound(const std::string& sound) override { played.push_back(sound); }
  void PlaySound(const std::string& sound, float /*delay*/) override { played.push_back(sound); }
  void PlayMultipleSound(const std::string& sound, int times, float /*interval*/, float /*delay*/) override {
    // One entry for each repetition, recorded at once: the interval and the delay play no part.
    played.insert(played.end(), times, sound);
  }
  void PlayMusic(const std::string& /*music*/) override {}
  void OpenMusic() override {}
  void CloseMusic() override {}
  void Pause(float /*fadeOut*/) override {}
  void StopMusic(float /*fadeOut*/) override {}
  void StopSound(const std::string& /*soundName*/, float /*fadeOut*/) override {}
  void UnPause(float /*fadeOut*/) override {}
  void AutoPlayMusic() override {}
  void OpenSound() override {}
  void CloseSound() override {}
  void Update() override {}
  void Destory() override {}

  std::vector<std::string> played;
};

BoardLegend BoardLegend::Default() {
  using Kind = GameElements;
  using Color = TBlockColor;
  // The characters #, . and * are taken by the notation and are read before the legend's tiles or
  // layers, so they cannot serve there. Nor can a digit be a layer's mark, since after another
  // mark it would be read as hit points.
  BoardLegend legend;
  legend.tiles = {{'r', {Kind::Block, Color::Red}},
                  {'g', {Kind::Block, Color::Green}},
                  {'b', {Kind::Block, Color::Blue}},
                  {'y', {Kind::Block, Color::Yellow}},
                  {'p', {Kind::Block, Color::Purple}},
                  {'k', {Kind::Block, Color::Pink}},
                  {'s', {Kind::Block, Color::Super}},
                  {'-', {Kind::LineHorizontal}},
                  {'|', {Kind::LineVertical}},
                  {'B', {Kind::Bomb}},
                  {'R', {Kind::Rainbow}},
                  {'F', {Kind::FlyBomb}},
                  {'X', {Kind::XBomb}}};
  legend.layers = {{'_', Kind::Ice}, {'@', Kind::Cage}, {'$', Kind::Stone}, {'%', Kind::Foam}};
  return legend;
}

BoardTest::BoardTest() : m_sounds(std::make_shared<SoundRecorder>()) {
  GameAudioManager::Init(m_sounds);
  App::SetOpenSFX(true);
  board->m_pools = &m_pools;
  board->Init();
  // The global timer and the board's own time start out equal, and Advance keeps them so.
  Timer::s_currentGameTime = kStartTime;
  board->CurTime = kStartTime;
}

BoardTest::~BoardTest() {
  // Hands back the blocks while the board and the pools still exist; the members are destroyed
  // after this body.
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      board->MakeBlockFree(x, y);
    }
  }
  board->ClearArea();
  board->ClearLogic();
  m_controller.reset();
  // UseStageRectangle narrows these static limits to the stage, so they return to the full board
  // here.
  GameLogic::BlockXStart = 0;
  GameLogic::BlockXEnd = GameLogic::BlockCountX - 1;
  GameLogic::BlockYStart = 0;
  GameLogic::BlockYEnd = GameLogic::BlockCountY - 1;
  Timer::s_currentGameTime = 0;
  LumenhalleApp::MatchConfig.reset();
  GameAudioManager::Init(nullptr);
}

std::shared_ptr<StageData> BoardTest::ParseStage(std::string_view text, const BoardLegend& legend) {
  auto stage = std::make_shared<StageData>(kStageNum);
  stage->Seed = kSeed;
  stage->TotalStep = kSteps;
  stage->ColorCount = kColors;
  // One entry for each cell of the full board, since SetEntry looks entries up with at(), which
  // throws beyond the end.
  stage->GridSettings.target.resize(kBoardCells);
  stage->Births.target.resize(kBoardCells);
  const Rows rows = Tokens(text);
  if (std::ssize(rows) > kBoardRows) {
    throw std::invalid_argument("a board has at most 9 rows");
  }
  for (int y = 0; y < std::ssize(rows); ++y) {
    if (std::ssize(rows[y]) > kBoardColumns) {
      throw std::invalid_argument("a board has at most 13 columns");
    }
    // A row may be shorter than the others; the cells it does not reach stay holes.
    for (int x = 0; x < std::ssize(rows[y]); ++x) {
      ParseCell(*stage, Position(x, y), rows[y][x], legend);
    }
  }
  return stage;
}

GameArea& BoardTest::Start(std::string_view text, const BoardLegend& legend) {
  // Put and Dump use this legend later. Starting from a ready StageData leaves the current one in
  // place.
  m_legend = legend;
  return Start(*ParseStage(text, legend));
}

GameArea& BoardTest::Start(const StageData& stage) {
  Timing();  // eat timings fall back on the settings
  board->RefreshStageData(stage, -1);
  // Reads the board's cells, so the stage must have been loaded first.
  UseStageRectangle();
  board->ClearArea();
  board->LeftSteps(board->TotalStep);
  // Stores blocks without releasing what a cell held before, so it follows ClearArea.
  FillFromLayers();
  board->InitPathDropEffectData();
  return *board;
}

// Finds the smallest rectangle around the cells that exist, with both ends included: cells at
// (2,1) and (4,3) give columns 2 to 4 and rows 1 to 3.
void BoardTest::UseStageRectangle() {
  int left = kBoardColumns;
  int right = -1;
  int top = kBoardRows;
  int bottom = -1;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (board->HasGridDatas(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // Still at its starting value: the stage has no cell, and the limits stay as they were.
  if (right < 0) {
    return;
  }
  GameLogic::BlockXStart = left;
  GameLogic::BlockXEnd = right;
  GameLogic::BlockYStart = top;
  GameLogic::BlockYEnd = bottom;
}

void BoardTest::FillFromLayers() {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const GridData* tile = board->HasGridDatas(x, y) ? TileOf(*board->GridDatas[x][y]) : nullptr;
      if (!tile) {
        continue;
      }
      GameBlock* block = board->GetFreeCapBlock();
      block->area = board.get();
      block->SetElement(tile->element, true);
      // Colour and hit points are set after SetElement, so that the stage's values are the ones
      // that stand.
      block->color = tile->color;
      block->hp = tile->hp;
      // What lies on the cell restrains the tile: a fixing layer stops it from moving, and a layer
      // that fixes colour stops it from being matched by colour changes.
      for (const GridData& layer : board->GridDatas[x][y]->Grids) {
        if (GameUitil::IsGridElement(layer.element) && GameUitil::IsFixedGrid(layer.element)) {
          block->SetMoveAble(false);
        }
        if (GameUitil::IsGridElement(layer.element) && GameUitil::IsFixedColor(layer.element)) {
          block->SetColorAble(false);
        }
      }
      // Some kinds do not move even on a cell without such a layer.
      if (GameUitil::IsFixedSelf(tile->element)) {
        block->SetMoveAble(false);
      }
      block->RefreshBlockSprite();
      board->m_blocks[x][y] = block;
    }
  }
}

// Replaces the block of one cell, releasing the old one first. The new block has its kind's
// default hit points, and the cell's layers are not applied to it as FillFromLayers does. A symbol
// outside the current legend throws.
GameBlock& BoardTest::Put(Position cell, char tile) {
  const BoardLegend::Tile& kind = m_legend.tiles.at(tile);
  board->MakeBlockFree(cell.x, cell.y);
  GameBlock* block = board->GetFreeCapBlock();
  block->area = board.get();
  block->SetElement(kind.element, true);
  block->color = kind.color;
  block->hp = GameUitil::GetElementDefaultHp(kind.element);
  block->RefreshBlockSprite();
  board->m_blocks[cell.x][cell.y] = block;
  return *block;
}

GameLogic& BoardTest::AddController() {
  // Only one controller is registered at a time: the old one goes first.
  m_controller.reset();
  m_controller = std::make_unique<GameLogic>();
  m_controller->gameArea = board;
  // Sets the state directly, so the controller counts as playing without going through a start
  // sequence.
  m_controller->m_gameFlow = TGameFlow::EGameState_Playing;
  return *m_controller;
}

// Creates the timings on first use and returns the same object afterwards, so values that a test
// sets before Start are kept.
MatchConfig& BoardTest::Timing() {
  if (!LumenhalleApp::MatchConfig) {
    LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
  }
  return *LumenhalleApp::MatchConfig;
}

std::vector<std::string> BoardTest::TakeSounds() {
  // Empties the record as it is read, so each call returns the sounds since the one before.
  return std::exchange(m_sounds->played, {});
}

void BoardTest::Advance(float seconds) {
  Timer::s_currentGameTime += seconds;
  board->CurTime = Timer::s_currentGameTime;
}

void BoardTest::Frame() {
  // Time moves first, so that Update sees the new time.
  Advance(kFrame);
  board->Update();
}

// Runs frames until the board rests or the time is up, and tells which: false means that it was
// still busy.
bool BoardTest::Settle(float seconds) {
  const float until = Timer::s_currentGameTime + seconds;
  // At least one frame runs even on a resting board, which gives it the chance to react to a
  // change that the test has just made.
  do {
    Frame();
  } while (!IsResting() && Timer::s_currentGameTime < until);
  return IsResting();
}

bool BoardTest::IsResting() const {
  if (board->Droping || board->Eating || board->LockFrame || board->IsProcessingGrid() ||
      board->m_needProcessDropDownEnd) {
    return false;
  }
  // The board's own flags are not enough: each block must also be in its normal state. Cells
  // without a block count as resting.
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const GameBlock* block = board->GetBlock(x, y);
      if (block && block->m_state != BlockState::Normal) {
        return false;
      }
    }
  }
  return true;
}

// Covers the current rectangle alone, so a stage that starts at column 2 is written from that
// column on. Tokens are parted by one space and each row ends in a line break.
std::string BoardTest::Dump() const {
  std::string text;
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      text += DumpCell(x, y) + (x < GameLogic::BlockXEnd ? " " : "\n");
    }
  }
  return text;
}

std::string BoardTest::DumpCell(int x, int y) const {
  if (!board->HasGridDatas(x, y)) {
    return std::string(1, kHole);
  }
  std::string token(1, kEmpty);
  if (const GameBlock* block = board->GetBlock(x, y)) {
    token[0] = kUnknownTile;
    for (const auto& [symbol, tile] : m_legend.tiles) {
      // Compares kind and colour; a tile's hit points are not written.
      if (tile.element == block->element && tile.color == block->color) {
        token[0] = symbol;
      }
    }
  }
  // Marks follow a fixed order, the birth before the layers: a cell read from r_2* is written
  // r*_2, and an expected text has to use that order.
  if (board->CanGenBlock(x, y)) {
    token += kBirth;
  }
  for (const auto& [symbol, kind] : m_legend.layers) {
    const GridData& layer = board->LayerOf(x, y, kind);
    if (layer.element == kind) {
      // A layer with 1 hit point is written without a number, which ReadHp reads back as 1.
      token += symbol + (layer.hp == 1 ? "" : std::to_string(layer.hp));
    }
  }
  return token;
}

// Brings a hand-written board into the spacing that Dump uses, so the two can be compared as
// strings. Tokens are not interpreted, so the order of their marks stays as written.
std::string BoardTest::Board(std::string_view text) {
  std::string normal;
  for (const std::vector<std::string>& row : Tokens(text)) {
    for (size_t x = 0; x < row.size(); ++x) {
      normal += row[x] + (x + 1 < row.size() ? " " : "\n");
    }
  }
  return normal;
}

}  // namespace lh
