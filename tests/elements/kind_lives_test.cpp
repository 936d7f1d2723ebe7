// Every obstacle kind played on a small board: from its set-up, through the hits that use it up, to its removal and
// the units that it gives, for the stage's target and for a curtain's.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "board/grid_eating.h"
#include "elements/kinds_fixture.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;
using D = TDirection;

// Each kind stands with its anchor at (2, 2); a curtain that wants it hides the two columns at the bottom left.
constexpr const char* kBoard = kSixRowBoard;
constexpr Position kAnchor{2, 2};

struct Hit {
  Position cell;
  HitType type = HitType::Bomb;
  C color = C::None;
};

std::vector<Hit> Times(int count, Hit hit) {
  return std::vector<Hit>(static_cast<size_t>(count), hit);
}

/// A kind at the anchor, the hits that use it up, and the units that it gives; 0 for a kind that no target counts,
/// which no curtain wants either.
struct KindLife {
  const char* name;
  E kind;
  std::function<void(StageData&)> place;
  std::vector<Hit> hits;
  int units;
  /// A curtain may want it: not the big chocolate, whose pieces stay on the board.
  bool forCurtain = true;
  /// Its last hit takes it off the board; a kind that never leaves still stands after them.
  bool leaves = true;
  /// What the stage's target wants, when it is not the kind itself: what the kind feeds.
  E wanted = E::None;
  C wantedColor = C::None;
};

void PrintTo(const KindLife& life, std::ostream* out) {
  *out << life.name;
}

const KindLife kLives[] = {
    {"BandTape",
     E::BandTape,
     [](StageData& s) {
       BandTape& tape = s.BandTapes.bandTypes.Add();
       tape.point = kAnchor;
       tape.growDir = D::EDir_Right;
       tape.coverLength = 2;
     },
     {{{4, 2}}, {{3, 2}}},
     1},
    {"ChocolateBig",
     E::ChocolateBig,
     [](StageData& s) { s.ChocolateBigs.chocolateBig.Add().point = kAnchor; },
     {{{3, 3}}, {{2, 2}}, {{3, 2}}, {{2, 3}}},
     0,
     false},
    {"ColorMachine",
     E::ColorMachine,
     [](StageData& s) {
       ColorMachine& machine = s.ColorMachines.colorMachines.Add();
       machine.point = kAnchor;
       machine.hp = 2;
       machine.dataColors = {C::Red, C::Green, C::None, C::None};
     },
     {{{3, 3}, HitType::SideMatch, C::Red}, {{2, 3}, HitType::SideMatch, C::Green}},
     2},
    {"CupsBox",
     E::CupsBox,
     [](StageData& s) {
       CupsBox& box = s.CupsBoxs.cupsBoxs.Add();
       box.point = kAnchor;
       box.hp = 2;
     },
     {{{2, 2}, HitType::SideMatch}, {{3, 3}, HitType::SideMatch}},
     2},
    {"ExplodeBox", E::ExplodeBox, [](StageData& s) { s.ExplodeBoxs.explodeBoxs.Add().point = kAnchor; },
     Times(ExplodeBox::kSlots, {{3, 3}}), 1},
    {"Frame", E::Frame, [](StageData& s) { s.Frames.frames.Add(lh::Frame{{kAnchor}}); }, Times(4, {{3, 3}}), 1},
    {"FourFlower", E::FourFlower, [](StageData& s) { s.FourFlowers.fourFlowers.Add(FourFlower{{kAnchor}}); },
     Times(4, {kAnchor}), 4},
    {"Palette", E::Palette, [](StageData& s) { s.Palettes.palettes.Add(Palette{{kAnchor}}); },
     Times(5, {kAnchor, HitType::LineBomb}), 1},
    {"SafeBox", E::SafeBox,
     [](StageData& s) {
       s.Safeboxes.Set(kAnchor.ToInt(), SafeBox{{kAnchor}, true, 2});
       PlaceLayer(s, kAnchor, {E::SafeBox, C::None, 2});
     },
     Times(2, {kAnchor}), 1},
    {"ScrollPainting", E::ScrollPainting,
     [](StageData& s) {
       s.ScrollPaintings.scrollPaintings.Add(ScrollPainting{{kAnchor}, 3, false});
     },
     Times(3, {{3, 3}, HitType::SideMatch}), 3},
    {"FoamMachine", E::Machine, [](StageData& s) { s.Machines.machines.Add(Machine{{kAnchor}}); },
     Times(4, {{3, 3}, HitType::SideMatch}), 1},
    {"HardMachine", E::HardMachine, [](StageData& s) { s.HardMachines.hardMachines.Add(HardMachine{{kAnchor}}); },
     Times(5, {{2, 3}, HitType::LineBomb}), 1},
    {"JuiceBox", E::JuiceBox, [](StageData& s) { s.JuiceBoxs.juiceBoxs.Add(JuiceBox{{kAnchor}}); },
     Times(6, {{3, 2}, HitType::SideMatch}), 6},
    {"IceBox", E::IceBox, [](StageData& s) { s.IceBoxes.IceBoxs.Add(IceBox{{kAnchor}}); },
     Times(4, {{3, 3}, HitType::SideMatch}), 0},
    {"Obelisk", E::Obelisk, [](StageData& s) { s.Obelisks.obelisks.Add(Obelisk{kAnchor}); },
     Times(3, {{2, 4}, HitType::SideMatch}), 1},
    {"Fridge", E::Fridge, [](StageData& s) { s.Fridges.fridges.Add(Fridge{{kAnchor}}); },
     Times(3, {{3, 3}, HitType::SideMatch}), 0},
    {"FruitBox", E::FruitBox, [](StageData& s) { s.FruitBoxs.fruitBoxs.Add(FruitBox{{kAnchor}}); },
     Times(5, {{3, 3}, HitType::SideMatch}), 0},
    {"LampSocket", E::LampSocket,
     [](StageData& s) {
       LampSocket& socket = s.LampSockets.lampSockets.Add();
       socket.point = kAnchor;
       socket.dir = D::EDir_Right;
     },
     Times(6, {{3, 2}, HitType::Bomb}), 3},
    {"Flower", E::Flower,
     [](StageData& s) {
       s.Flowers.Set(kAnchor.ToInt(), Flower{{kAnchor}});
       PlaceLayer(s, kAnchor, {E::Flower, C::None, 2});
     },
     Times(2, {kAnchor, HitType::SideMatch}), 0},
    {"NoteBook",
     E::NoteBook,
     [](StageData& s) {
       s.NoteBooks.books.Add(NoteBook{.point = kAnchor});
       PlaceLayer(s, kAnchor, {E::Ice, C::None, 1});
     },
     {{kAnchor, HitType::SideMatch}},
     1},
    // Kinds that no hit takes away. Their end-of-step turns are played in their own tests.
    {"GrowGrass", E::GrowGrass,
     [](StageData& s) {
       GrowGrass& vine = s.GrowGrasses.growGrasses.Add();
       vine.point = kAnchor;
       vine.growDir = D::EDir_Right;
       vine.coverLength = 2;
     },
     Times(3, {kAnchor, HitType::SideMatch}), 0, false, false},
    {"SnowMaker", E::SnowMaker, [](StageData& s) { s.SnowMakers.snowMakers.Add(SnowMaker{{kAnchor}}); },
     Times(SnowMaker::kHitsPerSnowfall, {kAnchor, HitType::SideMatch}), 0, false, false},
    {"BlueBasket", E::BlueBasket,
     [](StageData& s) {
       s.BlueBaskets.Set(kAnchor.ToInt());
       PlaceLayer(s, kAnchor, {E::BlueBasket, C::None, BlueBasket::kFullHp});
     },
     Times(4, {kAnchor, HitType::SideMatch}), 0, false, false, E::Block, C::Blue},
    {"Crucible", E::Crucible,
     [](StageData& s) {
       s.Crucibles.Set(kAnchor.ToInt()).position = kAnchor;
       PlaceLayer(s, kAnchor, {E::Crucible, C::None, Crucible::kFullHp});
     },
     Times(4, {kAnchor, HitType::SideMatch}), 0, false, false, E::Pumpkin},
};

/// Each kind for the stage's target, and those that a curtain may want for a curtain's too.
std::vector<std::tuple<KindLife, bool>> Plays() {
  std::vector<std::tuple<KindLife, bool>> plays;
  for (const KindLife& life : kLives) {
    plays.emplace_back(life, false);
    if (life.forCurtain && life.units > 0) {
      plays.emplace_back(life, true);
    }
  }
  return plays;
}

class KindLifeTest : public BoardTest, public testing::WithParamInterface<std::tuple<KindLife, bool>> {
 protected:
  KindLifeTest() { Timing(); }

  /// Plays the hit to its end, and lets the board come to rest.
  void Play(const Hit& hit) {
    board->EatBlock(hit.cell)->HitBy(hit.type)->HitByColor(hit.color)->Start();
    ASSERT_TRUE(SettleWithEffects());
  }

  /// Frames until the board rests. A board-wide effect (an obelisk's colour eat) gives its time to the level's
  /// controller, whose own frames give play back once that time has run; these frames do it for them.
  bool SettleWithEffects() {
    GameLogic& logic = *GameLogic::Instance;
    const float until = Timer::s_currentGameTime + 30;
    do {
      Frame();
      const bool effectOver = Timer::s_currentGameTime - logic.m_curStateStartTime > logic.m_effectStateDuration;
      if (logic.m_gameFlow == TGameFlow::EGameState_EffectTime && effectOver) {
        logic.SetGameFlow(TGameFlow::EGameState_Playing);
      }
    } while (!IsResting() && Timer::s_currentGameTime < until);
    return IsResting();
  }

  CollectItem& WantIn(CollectItem& item, E kind, C color = C::None, int wanted = 10) {
    item.target = kind;
    item.color = color;
    item.targetNum = item.temp_targetNum = wanted;
    return item;
  }
};

TEST_P(KindLifeTest, StandsUntilItsLastHitThenLeavesAndIsCountedWhereItIsWanted) {
  const auto& [life, forCurtain] = GetParam();
  const std::shared_ptr<StageData> stage = ParseStage(kBoard);
  life.place(*stage);
  if (forCurtain) {
    Curtain& curtain = stage->Curtains.curtains.Add({.pointStart = {0, 4}, .pointEnd = {1, 5}});
    WantIn(curtain.collectItem, life.kind, C::None, life.units);
  }
  const bool feeds = life.wanted != E::None;
  WantIn(stage->CollectTargets[0], feeds ? life.wanted : life.kind, life.wantedColor);
  AddController();
  Start(*stage);
  const CollectItem& target = board->CollectTargets[0];
  const std::shared_ptr<Curtain> curtain = forCurtain ? board->Curtains.curtains.front() : nullptr;
  EXPECT_EQ(board->LayerOf(kAnchor.x, kAnchor.y, life.kind).element, life.kind);

  for (size_t hit = 0; hit < life.hits.size(); ++hit) {
    ASSERT_TRUE(board->HasGridElement(kAnchor.x, kAnchor.y, life.kind)) << "before hit " << hit;
    Play(life.hits[hit]);
  }
  Timer::Advance(3);
  Timer::Update();
  ASSERT_TRUE(SettleWithEffects());

  EXPECT_EQ(board->HasGridElement(kAnchor.x, kAnchor.y, life.kind), !life.leaves);
  EXPECT_EQ(board->LayerOf(kAnchor.x, kAnchor.y, life.kind).element, life.leaves ? E::None : life.kind);
  if (life.leaves) {
    // No cell of it, which lie within three cells right and down of the anchor, holds it any more.
    for (const Position cell : BlockOfCells(kAnchor, 3, 3)) {
      EXPECT_FALSE(board->HasGridElement(cell.x, cell.y, life.kind)) << cell.ToString();
    }
  }
  const int expected = life.units;
  if (curtain) {
    // It wanted just these units, and opens with the landing of the last.
    EXPECT_EQ(curtain->collectItem.temp_currentNum, expected);
    EXPECT_TRUE(board->Curtains.curtains.empty());
  }
  EXPECT_EQ(target.currentNum, forCurtain ? 0 : expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindLifeTest, testing::ValuesIn(Plays()), [](const auto& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ForACurtain" : "ForTheStage");
});

}  // namespace
}  // namespace lh
