// What each kind of element is and may do.

#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;
using enum CollectEffectType;

// Each trait is a bit of its own, so a row can join several with `|` and Has can test one without
// disturbing the others. A new trait needs the next free bit.
enum Trait : uint32_t {
  kGrid = 1 << 0,  ///< Lives in a layer of the cell.
  // Answers CanExchange.
  kSwaps = 1 << 1,
  // Answers CanResort; independent of `kSwaps`, as Bomb has only the one and Carpet only the
  // other.
  kShuffles = 1 << 2,
  kTarget = 1 << 3,    ///< A level may ask for it.
  kEveryHit = 1 << 4,  ///< Hits count even while an earlier one is queued.
};

// The rows of the table fill these fields by position, so a field added or moved here means
// changing every row with it.
struct Kind {
  GameElements element;
  int32_t layer;
  int32_t maxHp;
  CollectEffectType collect;
  uint32_t traits;
};

// clang-format off
constexpr Kind kKinds[] = {
    {None,            5,  1,  FlyEffect,  kSwaps | kShuffles | kTarget},
    {Block,           5,  1,  FlyEffect,  kSwaps | kShuffles | kTarget},
    {LineHorizontal,  5,  1,  FlyEffect,  kSwaps},
    {LineVertical,    5,  1,  FlyEffect,  kSwaps},
    {Bomb,            5,  1,  FlyEffect,  kSwaps},
    {XBomb,           5,  1,  FlyEffect,  kSwaps | kShuffles},
    {Rainbow,         5,  1,  FlyEffect,  kSwaps},
    {FlyBomb,         5,  1,  FlyEffect,  kSwaps},
    {Stone,           6,  5,  IdleEffect, kGrid | kTarget},
    {Cage,            7,  2,  FlyEffect,  kGrid},
    {Ice,             4,  2,  IdleEffect, kGrid | kTarget},
    {Incense,         5,  3,  IdleEffect, kSwaps | kTarget},
    {Hat,             5,  1,  BySelf,     kTarget},
    {NoteBook,        1,  1,  BySelf,     kGrid | kShuffles | kTarget},
    {Bubble,          6,  1,  FlyEffect,  kSwaps | kShuffles},
    {Carpet,          1,  1,  IdleEffect, kGrid | kShuffles | kTarget},
    {Cake,            5,  3,  IdleEffect, kSwaps | kTarget},
    {Link,            5,  4,  FlyEffect,  kGrid | kShuffles},
    {Foam,            8,  3,  IdleEffect, kGrid | kShuffles | kTarget},
    {Cream,           6,  1,  IdleEffect, kGrid | kTarget},
    {Duck,            9,  1,  FlyEffect,  kGrid | kShuffles | kTarget},
    {Machine,         6,  4,  BySelf,     kGrid | kShuffles},
    {HardIce,         4,  2,  IdleEffect, kGrid | kTarget},
    {Palette,         6,  1,  FlyEffect,  kGrid | kShuffles | kTarget | kEveryHit},
    {Rope,            8,  10, FlyEffect,  kGrid | kShuffles},
    {SupriseChest,    10, 1,  FlyEffect,  kGrid | kShuffles},
    {Frame,           9,  1,  BySelf,     kGrid | kTarget},
    {FourFlower,      6,  4,  BySelf,     kGrid | kTarget | kEveryHit},
    {UnderCream,      4,  1,  IdleEffect, kGrid | kTarget},
    {ColorBottle,     5,  1,  IdleEffect, kSwaps | kTarget},
    {Obelisk,         6,  3,  BySelf,     kGrid | kShuffles | kTarget},
    {SafeBox,         6,  2,  BySelf,     kGrid | kTarget},
    {Curtain,         10, 1,  FlyEffect,  kGrid | kShuffles},
    {Floor,           1,  1,  FlyEffect,  kGrid | kShuffles},
    {Robot,           6,  1,  FlyEffect,  kGrid | kTarget},
    {Supply,          6,  1,  FlyEffect,  kGrid},
    {IceCage,         5,  2,  IdleEffect, kTarget},
    {Virus,           5,  3,  FlyEffect,  kTarget},
    {Wall,            5,  3,  FlyEffect,  kTarget},
    {FruitExit,       5,  1,  FlyEffect,  kSwaps | kShuffles},
    {Fruit,           5,  1,  FlyEffect,  kSwaps | kTarget},
    {JuiceBox,        6,  6,  BySelf,     kGrid | kShuffles | kTarget | kEveryHit},
    {Susliks,         6,  2,  FlyEffect,  kGrid | kTarget},
    {SnowMaker,       6,  1,  BySelf,     kGrid | kTarget},
    {Candle,          6,  4,  FlyEffect,  kGrid | kEveryHit},
    {UnderCreamCan,   5,  2,  FlyEffect,  kSwaps},
    {GrowGrass,       6,  1,  FlyEffect,  kGrid},
    {SpBox,           6,  4,  FlyEffect,  kGrid},
    {ChocolateBig,    6,  4,  FlyEffect,  kGrid},
    {ChocolateMedium, 6,  2,  FlyEffect,  kGrid},
    {ChocolateSmall,  6,  2,  FlyEffect,  kGrid | kTarget},
    {GlassBox,        6,  5,  FlyEffect,  kGrid | kTarget},
    {Nut,             5,  3,  FlyEffect,  kSwaps | kTarget},
    {Reward,          5,  1,  FlyEffect,  kSwaps | kTarget},
    {ColorMachine,    6,  4,  BySelf,     kGrid | kShuffles | kTarget},
    {HardMachine,     6,  5,  BySelf,     kGrid | kShuffles | kTarget},
    {IceBox,          6,  4,  BySelf,     kGrid | kShuffles},
    {FruitBox,        6,  5,  FlyEffect,  kGrid | kShuffles},
    {ScrollPainting,  6,  6,  BySelf,     kGrid | kShuffles | kTarget},
    {BlueBasket,      6,  3,  FlyEffect,  kGrid | kTarget},
    {BandTape,        6,  1,  IdleEffect, kGrid | kTarget},
    {Fridge,          6,  3,  FlyEffect,  kGrid | kShuffles},
    {Flower,          7,  2,  FlyEffect,  kGrid | kTarget},
    {ExplodeBox,      6,  1,  IdleEffect, kGrid | kShuffles | kTarget | kEveryHit},
    {LampSocket,      6,  3,  IdleEffect, kGrid | kShuffles | kTarget},
    {CandyBox,        5,  2,  FlyEffect,  kSwaps | kTarget},
    {HardTiles,       8,  1,  IdleEffect, kGrid | kShuffles | kTarget},
    {FillColorBottle, 5,  2,  IdleEffect, kSwaps | kTarget},
    {CupsBox,         6,  14, BySelf,     kGrid | kShuffles | kTarget | kEveryHit},
    {Chess,           5,  1,  FlyEffect,  kSwaps | kTarget},
    {Crucible,        6,  3,  FlyEffect,  kGrid},
    {Pumpkin,         5,  2,  FlyEffect,  kSwaps | kTarget},
    {Gloves,          5,  3,  FlyEffect,  kSwaps | kTarget},
    {Pudding,         6,  1,  IdleEffect, kGrid | kTarget},
};
// clang-format on

constexpr bool HasEveryKindInOrder() {
  // Counts up the enum value that the next row must have. A skipped, doubled or swapped row makes
  // the comparison fail at that point.
  int32_t next = 0;
  for (const Kind& kind : kKinds) {
    if (kind.element != static_cast<GameElements>(next++)) {
      return false;
    }
  }
  // The loop alone would accept a table that ends too early; comparing the count with Max catches
  // rows missing at the end.
  return next == static_cast<int32_t>(Max);
}
// KindOf uses the enum value as an index, so a table out of step with the enum would hand out
// another kind's data. With this check, adding a kind to GameElements without its row here stops
// the build.
static_assert(HasEveryKindInOrder());

// Only the relative size matters for ranking: Rainbow (28) beats Bomb (18), then the lines (11),
// then FlyBomb (2). Kinds not listed count as 0.
constexpr Entry<GameElements, int32_t> kHintWeights[] = {
    {LineHorizontal, 11}, {LineVertical, 11}, {Bomb, 18}, {Rainbow, 28}, {FlyBomb, 2},
};

constexpr Entry<GameElements, HitType> kHits[] = {
    {LineHorizontal, HitType::LineBomb}, {LineVertical, HitType::LineBomb}, {Bomb, HitType::Bomb},
    {Rainbow, HitType::Rainbow},         {FlyBomb, HitType::FlyBomb},
};

// Never fails: a value below None or from Max upwards reads the row of None, so it reports layer 5
// and 1 HP, and counts as exchangeable. The range is tested before the cast, since a negative
// value would turn into a huge index.
const Kind& KindOf(GameElements element) {
  return kKinds[static_cast<size_t>(element >= None && element < Max ? element : None)];
}

bool Has(GameElements element, Trait trait) {
  return (KindOf(element).traits & trait) != 0;
}

/// -1, 0 or 1.
int32_t Compare(int32_t a, int32_t b) {
  // Subtracts two truth values instead of the numbers themselves, so it cannot overflow: 7 and 3
  // give 1 - 0 = 1, 3 and 7 give 0 - 1 = -1.
  return (a > b) - (a < b);
}

}  // namespace

bool GameUitil::PreSettingColorBlocks(GameElements element) {
  return IsIn(element, CanPreSettingColorBlocks);
}

bool GameUitil::IsSpecialBlock(GameElements element) {
  return IsIn(element, SpecialBlock);
}

bool GameUitil::CanDropElement(GameElements element) {
  return IsIn(element, DropElements);
}

// Unlike the table lookups through KindOf, this one has no fallback: KindSet indexes with `at`, so
// a value outside the enum's range throws `std::out_of_range`.
bool GameUitil::IsSideMatchElement(GameElements element) {
  // Built once at compile time from the list, so a call costs one array read however long the list
  // grows.
  static constexpr KindSet kSideMatch(SideMatchElement);
  return kSideMatch.Holds(element);
}

bool GameUitil::IsFixedGrid(GameElements element) {
  return IsIn(element, FixedGridElements);
}

bool GameUitil::IsFixedSelf(GameElements element) {
  return IsIn(element, FixedSelfElements);
}

bool GameUitil::IsFixedColor(GameElements element) {
  return IsIn(element, FixedColorElements);
}

bool GameUitil::IsMatchElement(GameElements element) {
  return IsIn(element, {Block, IceCage});
}

bool GameUitil::IsAbandonElement(GameElements element) {
  return IsIn(element, {XBomb, Bubble, FruitExit});
}

bool GameUitil::OnlyHitBySameColor(GameElements element) {
  return IsIn(element, {ColorBottle, FillColorBottle});
}

bool GameUitil::OnlyHitByBomb(GameElements element) {
  return IsIn(element, {Virus, Nut});
}

bool GameUitil::SupriseChestCanUseElement(GameElements element) {
  return IsIn(element, {Stone, Cage, Foam, Cream, GlassBox, Pudding});
}

bool GameUitil::IsBlock(GameElements element) {
  return element == Block;
}

// CanEatByClick builds on this list, so a kind added here becomes clickable as well. The hint
// weights and hit types have tables of their own with the same five kinds, which must be extended
// separately.
bool GameUitil::IsBomb(GameElements special) {
  return IsIn(special, {LineHorizontal, LineVertical, Bomb, Rainbow, FlyBomb});
}

// XBomb is the one kind that a click sets off although IsBomb denies it.
bool GameUitil::CanEatByClick(GameElements element) {
  return IsBomb(element) || element == XBomb;
}

// A plain Rainbow hit does not count as powerful, while DoubleRainbow does.
bool GameUitil::IsPowerfulHitType(HitType hitType) {
  return IsIn(hitType, {HitType::LineBomb, HitType::Bomb, HitType::Item, HitType::FlyBomb, HitType::DoubleRainbow});
}

bool GameUitil::IsGridElement(GameElements element) {
  return Has(element, kGrid);
}

int32_t GameUitil::GetElementLayer(GameElements element) {
  return KindOf(element).layer;
}

int32_t GameUitil::GetElementMaxHp(GameElements element) {
  return KindOf(element).maxHp;
}

// Not taken from the table's `maxHp`: Cake may have up to 3 HP but starts from 1 by default. The
// two kinds listed here default to 2, which is also their maximum.
int32_t GameUitil::GetElementDefaultHp(GameElements element) {
  return IsIn(element, {UnderCreamCan, FillColorBottle}) ? 2 : 1;
}

bool GameUitil::CanExchange(GameElements element) {
  return Has(element, kSwaps);
}

bool GameUitil::CanResort(GameElements element) {
  return Has(element, kShuffles);
}

// The trait marks the exceptions, so the answer is its negation: Palette carries `kEveryHit` and
// gives false, Stone does not and gives true.
bool GameUitil::OnlyProcessOnce(GameElements element) {
  return !Has(element, kEveryHit);
}

bool GameUitil::CanBeCollectTarget(GameElements element) {
  return Has(element, kTarget);
}

CollectEffectType GameUitil::GetCollectEffectType(GameElements element) {
  return KindOf(element).collect;
}

// Relies on Lookup's default answer, a value-initialized `int32_t`, to give 0 for kinds without a
// weight.
int32_t GameUitil::GetHelpPriority(GameElements element) {
  return Lookup(kHintWeights, element);
}

// Needs its fallback named, because kinds without a row must report HitType::None. XBomb is among
// them, although it can be clicked.
HitType GameUitil::GetHitType(GameElements element) {
  return Lookup(kHits, element, HitType::None);
}

// Gives only the direction, not the distance: the target may be many cells away, and any offset on
// both axes counts as a diagonal. From (0, 0) to (5, 1) is EDir_RightDown, though the way is
// mostly sideways.
TDirection GameUitil::GetDirFromPos(Position from, Position to) {
  using enum TDirection;
  // Rows go by y and columns by x, with y growing downwards, so the first row holds the upward
  // directions.
  constexpr TDirection kCompass[3][3] = {
      {EDir_LeftUp, EDir_Up, EDir_RightUp},
      {EDir_Left, EDir_LeftUp, EDir_Right},
      {EDir_LeftDown, EDir_Down, EDir_RightDown},
  };
  // Adding 1 turns the signs -1, 0 and 1 into the indices 0, 1 and 2. From (3, 4) to (4, 4), y is
  // equal and gives row 1, x grows and gives column 2: EDir_Right. Equal positions pick the middle
  // entry.
  return kCompass[1 + Compare(to.y, from.y)][1 + Compare(to.x, from.x)];
}

}  // namespace lh
