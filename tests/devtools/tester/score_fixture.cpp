/*
 * Makes the tester the board that the base fixture lays out and dumps, and sends hits through the
 * tester's own eat items and scoring. Start comes before Want and the hits, which work on the
 * board it laid out. Live is separate: it builds a second board on first use and lets the tester
 * read it.
 */
#include "devtools/tester/score_fixture.h"

#include "board/eat_test_support.h"

namespace lh {

void PrintTo(const MatchProfit& profit, std::ostream* out) {
  *out << "score " << profit.score;
  for (int type = 0; type < MatchProfit::kTypes; ++type) {
    if (profit.scoreTypeCount[type] != 0) {
      *out << ", " << type << ": " << profit.scoreTypeCount[type];
    }
  }
}

ScoreTest::ScoreTest() {
  tester->InitArea();
  board = tester;
}

BoardLegend ScoreTest::Legend() {
  BoardLegend legend = eat_test::Legend();
  legend.layers['l'] = GameElements::Link;
  legend.layers['f'] = GameElements::Floor;
  legend.layers['w'] = GameElements::Supply;
  legend.layers['e'] = GameElements::Flower;
  return legend;
}

AutoPlayArea& ScoreTest::Start(std::string_view text) {
  BoardTest::Start(text, Legend());
  return *tester;
}

// Fills the first slot whose target is None, so calls stack up in order; once the slots run out, a
// call adds nothing.
void ScoreTest::Want(GameElements element, int count, TBlockColor color) {
  for (CollectItem& slot : tester->CollectTargets) {
    if (slot.target == GameElements::None) {
      slot.target = element;
      slot.color = color;
      slot.targetNum = count;
      slot.currentNum = 0;
      return;
    }
  }
}

MatchProfit ScoreTest::Hit(Position cell, HitType hitType, TBlockColor hitColor) {
  return tester->GetEatBlockScore(*tester->EatBlock(cell)->HitBy(hitType)->HitByColor(hitColor));
}

MatchProfit ScoreTest::ClearingHit(Position cell) {
  return tester->GetEatBlockScore(*tester->EatBlock(cell)->ClearGrid(true));
}

MatchProfit ScoreTest::Earned(std::initializer_list<std::pair<AutoPlayScoreType, int>> events) {
  MatchProfit total;
  for (const auto& [type, times] : events) {
    for (int time = 0; time < times; ++time) {
      total.AddProfit(MatchProfit::Of(ScoreTemplete::TargetCollect, type));
    }
  }
  return total;
}

GameArea& ScoreTest::Live() {
  if (!m_live) {
    m_live = std::make_unique<GameArea>();
    // Set before Init, so that this board takes its tiles from these pools and not from the
    // process's. The pools are declared before the board and so outlive it.
    m_live->m_pools = &m_livePools;
    m_live->Init();
    // Done once, when the board is made: later calls return it without reading it again.
    tester->ReadLiveBoard(*m_live);
  }
  return *m_live;
}

}  // namespace lh
