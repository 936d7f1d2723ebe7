// Every new tile of a level comes from `CreateBlock`: the initial fill and each birth during play. Births choose a
// special kind when its drop rules say so, else a plain block; colours come from the board's seeded stream.

#include <algorithm>
#include <string>

#include "board/element_counter.h"
#include "board/game_area.h"
#include "level/game_logic.h"
#include "platform/core/log.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

// Null means that the cell has no birth entry: it lies outside the list, or its entry is empty. An
// entry filled with zeros still counts as one.
const IntArray* BirthEntry(const ListIntArray& births, int x, int y) {
  const int id = Position::ToInt(x, y);
  if (x < 0 || y < 0 || id >= std::ssize(births.target) || births.target[id].target.empty()) {
    return nullptr;
  }
  return &births.target[id];
}

// An entry is a row of flags indexed by element. A row too short to reach the element denies it.
bool Allows(const IntArray& entry, GameElements element) {
  const int index = static_cast<int>(element);
  return index >= 0 && index < std::ssize(entry.target) && entry.target[index] > 0;
}

const GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

}  // namespace

// The running level's board, or this one when no level runs, so that a separate board can still
// read level-wide settings.
const GameArea& GameArea::LiveBoard() const {
  const GameLogic* logic = Controller();
  return logic && logic->gameArea ? *logic->gameArea : *this;
}

bool GameArea::HasAnyBirthEntry() const {
  return std::ranges::any_of(Births.target, [](const IntArray& entry) { return !entry.target.empty(); });
}

// Without any entry on the stage, the whole top row gives birth. A single entry anywhere switches
// this default off, and then only cells with their own entry do.
bool GameArea::HasBirth(int x, int y) const {
  if (!HasAnyBirthEntry()) {
    return y == 0;
  }
  return BirthEntry(Births, x, y) != nullptr;
}

// Looks at explicit entries only, so it is false for the default top row even where HasBirth is
// true.
bool GameArea::CheckBirth(int x, int y, GameElements element) const {
  const IntArray* entry = BirthEntry(Births, x, y);
  return entry && Allows(*entry, element);
}

bool GameArea::CanGenBlock(int x, int y) const {
  return CheckBirth(x, y, GameElements::Block);
}

bool GameArea::HasElementBirth(GameElements element) const {
  return std::ranges::any_of(Births.target, [&](const IntArray& entry) { return Allows(entry, element); });
}

// Adds a permission to the cell and keeps those it already has. The first entry added to a stage
// also ends the top-row default of HasBirth.
void GameArea::AddBirth(int x, int y, GameElements special) {
  if (!Position(x, y).IsAvailable()) {
    return;
  }
  const int id = Position::ToInt(x, y);
  if (id >= std::ssize(Births.target)) {
    Births.target.resize(id + 1);
  }
  auto& entry = Births.target[id].target;
  if (entry.empty()) {
    // The row gets a flag for each kind, all denied, before the requested one is set.
    entry.assign(kElementCount, 0);
  }
  entry[static_cast<int>(special)] = 1;
}

// Null for a kind past the end of the configured list.
std::shared_ptr<SpecialEditorDropConfig> GameArea::GetSpecialDrop(GameElements element) const {
  const int index = static_cast<int>(element);
  return index < std::ssize(DropConfigs) ? DropConfigs[index] : nullptr;
}

// Decides in a fixed order: a finished stage gives plain blocks only, a fill that avoids lines
// gives plain blocks only during the initial fill, and otherwise the special kinds are asked by
// priority before a plain block is considered. An empty result means that nothing may be born.
std::optional<GameArea::Birth> GameArea::ChooseBirth(int birthX, int birthY, bool avoidLine, bool init) {
  const GameLogic* logic = Controller();
  if (logic && logic->IsStageFinish()) {
    return Birth{GameElements::Block, GetRandomColor()};
  }
  if (avoidLine) {
    return init ? std::optional(Birth{GameElements::Block, GetRandomColor()}) : std::nullopt;
  }
  bool allowsSome = false;
  for (const GameElements kind : GameUitil::SpecialDropPrioritylevel) {
    ElementCounter& counter = GetElementCounter(kind);
    if (!CheckBirth(birthX, birthY, kind)) {
      continue;
    }
    allowsSome = true;
    // Only kinds that the cell allows are asked, and the first to agree wins, so the order of the
    // priority list decides between kinds that are due together.
    if (counter.Gen()) {
      return DropSpecial(counter);
    }
  }
  // A stage without any birth entry refills its top row with plain blocks.
  const bool plainRefill = allowsSome || (!HasAnyBirthEntry() && HasBirth(birthX, birthY));
  if (init || plainRefill) {
    return Birth{GameElements::Block, GetRandomColor()};
  }
  // Reached during play when the stage has birth entries but this cell allows none of the priority
  // kinds, or when the cell is no birth cell at all.
  return std::nullopt;
}

// Records the drop in the kind's counter before returning it, so it must be called only for a
// birth that will be carried out. Bombs leave genLastTime untouched, and kinds that do not match
// by colour get colour None.
GameArea::Birth GameArea::DropSpecial(ElementCounter& counter) {
  const GameElements kind = counter.element;
  if (!GameUitil::IsBomb(kind)) {
    counter.genLastTime = true;
  }
  counter.currentCount(counter.currentCount() + 1);
  ++counter.dropDownCount;
  ++counter.dropDownAllCount;
  return {kind, GameUitil::IsMatchElement(kind) ? GetRandomColor() : TBlockColor::None};
}

// The rules run in sequence and a later one overrides an earlier one, so a wall decides over an
// ice cage. Each redraw also advances the seeded stream: adding, dropping or reordering a draw
// changes every colour that follows.
TBlockColor GameArea::CorrectBirthColor(int x, int y, GameElements kind, TBlockColor color, bool init) {
  const int id = Position::ToInt(x, y);
  if (init) {
    if (const auto* cage = IceCages.target.Find(id)) {
      color = GameUitil::IsMatchElement((*cage)->elements) ? GetRandomColor() : TBlockColor::None;
    }
    if (const auto* wall = Walls.target.Find(id)) {
      // A wall with an item gets no colour, even if its kind would match by colour.
      const bool coloured = !(*wall)->hasItem && GameUitil::IsMatchElement((*wall)->elements);
      color = coloured ? GetRandomColor() : TBlockColor::None;
    }
  }
  // A preset-colour kind in a Cage cell is redrawn without Super, during the fill and during play
  // alike.
  if (HasGridElement(x, y, GameElements::Cage) && GameUitil::PreSettingColorBlocks(kind)) {
    color = GetRandomColor(true, {});
  }
  if (kind == GameElements::ColorBottle || (init && HasGridElement(x, y, GameElements::ColorBottle))) {
    color = GetRandomColor(true, {});
  }
  return color;
}

// False has two meanings. If no kind was chosen, nothing has changed; if avoidLine is set and
// every colour makes a line, the new tile is already on the board and counted.
bool GameArea::CreateBlock(int x, int y, int birthX, int birthY, bool avoidLine, bool init) {
  const std::optional<Birth> birth = ChooseBirth(birthX, birthY, avoidLine, init);
  if (!birth) {
    return false;
  }
  // The old tile is released only after a kind has been chosen, so a refused birth leaves the cell
  // as it was.
  if (m_blocks[x][y]) {
    MakeBlockFree(x, y);
  }
  const TBlockColor color = CorrectBirthColor(x, y, birth->kind, birth->color, init);
  GameBlock* tile = PlaceNewTile(x, y, birth->kind, color, init);
  ++GetGameCounter(birth->kind).currentCount;
  if (avoidLine && !RecolourOutOfLines(x, y, *tile)) {
    return false;
  }
  tile->RefreshBlockSprite();
  tile->RefreshOrder(0);
  return true;
}

// Takes a pooled tile and puts it on the board before its colour is tested for lines, since that
// test reads the board. The cell must have been emptied first.
GameBlock* GameArea::PlaceNewTile(int x, int y, GameElements kind, TBlockColor color, bool init) {
  GameBlock* tile = GetFreeCapBlock();
  m_blocks[x][y] = tile;
  tile->SetElement(kind, true);
  tile->area = this;
  tile->genInStep = !init;
  tile->color = color;
  tile->hp = GameUitil::GetElementDefaultHp(kind);
  const GameLogic* logic = Controller();
  // The festival draw is made only for plain blocks born during play, and without a controller the
  // answer is no.
  if (kind == GameElements::Block && !init) {
    tile->hasFestival = logic && logic->RandomHasFestival();
  }
  if (kind == GameElements::IceCage) {
    // The cage data carries its own colour, so the chosen one is copied into it as well.
    IceCageData cage;
    cage.color = color;
    tile->SetIceCageElement(cage);
  }
  return tile;
}

// Tries the colours in turn and tests again after each change. With 4 colours and a start at 3 it
// tests 3, 4, 1, 2 and 3 again, then gives up.
bool GameArea::RecolourOutOfLines(int x, int y, GameBlock& tile) {
  for (int changes = 0; IsHaveLine({x, y}); ++changes) {
    // Every colour makes a line: the fill must start over.
    if (changes == ColorCount) {
      return false;
    }
    tile.color = GetNextColor(tile.color);
  }
  return true;
}

// The weight list holds the colours themselves, and repeating one raises its share: 1, 1, 2 gives
// colour 1 two times in three. Without weights, the colours are equally likely.
TBlockColor GameArea::GetRandomColor() {
  const GameLogic* logic = Controller();
  const std::vector<int>& weights = logic && logic->useSubWeight ? SubColorWeight : ColorWeight;
  if (!weights.empty()) {
    return static_cast<TBlockColor>(weights[m_gameRandom.Next(0, static_cast<int32_t>(weights.size()))]);
  }
  const int draw = m_gameRandom.Next();
  // The Super setting is the live board's, while the weights, the colour count and the random
  // stream are this board's own.
  if (!LiveBoard().SuperBlockLevel) {
    return static_cast<TBlockColor>(draw % ColorCount + 1);
  }
  // One extra outcome stands for Super. With 4 colours, a draw of 9 leaves 4 and gives Super;
  // without the extra outcome the same draw gives colour 2.
  const int value = draw % (ColorCount + 1);
  return value == ColorCount ? TBlockColor::Super : static_cast<TBlockColor>(value + 1);
}

// Draws evenly among the colours left and ignores the weight lists. If none is left it answers
// None without using up a draw.
TBlockColor GameArea::GetRandomColor(bool excludeSuper, const std::vector<TBlockColor>& excludeColor) {
  std::vector<TBlockColor> candidates;
  for (int value = 1; value <= ColorCount; ++value) {
    const auto color = static_cast<TBlockColor>(value);
    const bool excluded = std::ranges::find(excludeColor, color) != excludeColor.end();
    if (!excluded && !(excludeSuper && color == TBlockColor::Super)) {
      candidates.push_back(color);
    }
  }
  if (candidates.empty()) {
    return TBlockColor::None;
  }
  return candidates[m_gameRandom.Next() % static_cast<int>(candidates.size())];
}

// Steps through the colours in a ring: with 4 colours, 3 leads to 4 and 4 back to 1.
TBlockColor GameArea::GetNextColor(TBlockColor color) const {
  return static_cast<TBlockColor>(static_cast<int>(color) % ColorCount + 1);
}

// Answers -1 when the cell has no grid data, when the kind has no layer, or when the cell's stack
// is too short for it. LayerOfKind turns that into null, so its callers need no checks of the
// cell.
int GameArea::LayerIndexOfKind(int x, int y, GameElements element) const {
  if (!HasGridDatas(x, y)) {
    return -1;
  }
  const int layer = ElementLayerIndex[static_cast<int>(element)];
  return layer >= 0 && layer < std::ssize(GridDatas[x][y]->Grids) ? layer : -1;
}

// Returns the slot that the kind would use, which may hold another kind; compare its element
// before relying on the content.
const GridData* GameArea::LayerOfKind(int x, int y, GameElements element) const {
  const int layer = LayerIndexOfKind(x, y, element);
  return layer < 0 ? nullptr : &GridDatas[x][y]->Grids[layer];
}

bool GameArea::HasPreSettingColorBlock(int x, int y) const {
  return std::ranges::any_of(GameUitil::CanPreSettingColorBlocks, [&](GameElements kind) {
    const GridData* layer = LayerOfKind(x, y, kind);
    return layer && layer->element == kind && layer->color != TBlockColor::None;
  });
}

// Replaces whatever the slot held, including another kind that shares it. A cell or kind without a
// slot is ignored silently, and the counters are not updated.
void GameArea::SetGridElement(int x, int y, GameElements element, int hp, TBlockColor color, GameLayer /*layer*/) {
  const int index = LayerIndexOfKind(x, y, element);
  if (index < 0) {
    return;
  }
  GridData* layer = &GridDatas[x][y]->Grids[index];
  layer->element = element;
  layer->hp = hp;
  layer->color = color;
}

TBlockColor GameArea::GetGridElementColor(int x, int y, GameElements element) const {
  const GridData* layer = LayerOfKind(x, y, element);
  return layer ? layer->color : TBlockColor::None;
}

// Starts from zero, so calling it again does not add to the earlier count. It also replaces the
// additions that CreateBlock has made since.
void GameArea::CalcElementsCount() {
  for (int kind = 0; kind < kElementCount; ++kind) {
    GetGameCounter(static_cast<GameElements>(kind)).currentCount = 0;
  }
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      CountCell(x, y);
    }
  }
}

void GameArea::CountCell(int x, int y) {
  if (!HasGridDatas(x, y)) {
    return;
  }
  if (const GameBlock* tile = GetBlock(x, y)) {
    ++GetGameCounter(tile->element).currentCount;
  }
  for (const GridData& layer : GridDatas[x][y]->Grids) {
    // Plain blocks are skipped here because they were counted as tiles above; layers whose hp has
    // run out no longer count.
    if (layer.element != GameElements::None && layer.element != GameElements::Block && layer.hp > 0) {
      ++GetGameCounter(layer.element).currentCount;
    }
  }
}

// The number of cells that still need a carpet: 30 usable cells with 4 already carpeted give 26. A
// board without any carpet is reported as a configuration error and gives 0, not the full cell
// count.
int GameArea::GetCarpetCollectCount() const {
  int cells = 0;
  int carpeted = 0;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (!HasGridDatas(x, y) || HasUnEliminateElement(x, y)) {
        continue;
      }
      ++cells;
      carpeted += HasGridElement(x, y, GameElements::Carpet) ? 1 : 0;
    }
  }
  if (carpeted == 0) {
    Log::Error("Stage" + std::to_string(StageNum) + "设置了地毯目标，但没有配置地毯！");
    return 0;
  }
  return cells - carpeted;
}

// Colours are compared only when a colour is asked for and the kind matches by colour; in all
// other cases any colour is accepted.
bool GameArea::CorrectColorCollect(TBlockColor blockColor, TBlockColor checkColor, GameElements element) const {
  return checkColor == TBlockColor::None || !GameUitil::IsMatchElement(element) || blockColor == checkColor;
}

}  // namespace lh
