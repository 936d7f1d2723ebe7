/*
 * Decides whether a birth produces a special element, and keeps the per-kind census that these
 * decisions read. Gen first applies the vetoes, then the step rule and last the relation rule, and
 * each of them can refuse. The counters of a board share one census per kind: writing a counter's
 * current or destroyed count also writes the census, where the relation rules of other kinds look
 * it up. Gen is not a pure query, since a call can advance the burst, clear genLastTime or use up
 * destroyed counts, so it should run once per birth.
 */
#include "board/element_counter.h"

#include "level/game_logic.h"
#include "stage/records/drop_config.h"

namespace lh {
namespace {

bool HasNoRules(const SpecialEditorDropConfig& config) {
  return config.initNum == 0 && config.minCount == 0 && config.maxCount == 0 && config.dropSpace == 0 &&
         config.spaceCount == 0;
}

bool HasNoStepRules(const SpecialEditorDropConfig& config) {
  return config.initNum == 0 && config.minCount == 0 && config.dropSpace == 0 && config.maxCount == 0 &&
         config.relation.target.empty();
}

}  // namespace

// A leftover total of -3 leaves destoryCount at 3; a total of 0 or more leaves it at 0.
void GameArea::GameCounter::Reset() {
  const int total = m_tc;
  currentCount = 0;
  destoryCount = 0;
  m_tc = 0;
  if (total < 0) {
    destoryCount = -total;
  }
}

// Going from 5 to 8 adds 3 to destoryCount. Falling to 2 adds nothing, but later rises are then
// measured from 2.
void GameArea::GameCounter::totalDestoryCount(int value) {
  if (value > m_tc) {
    destoryCount += value - m_tc;
  }
  m_tc = value;
}

// The counter is made on first use, so a kind that nobody has counted yet reads as zeros.
GameArea::GameCounter& GameArea::GetGameCounter(GameElements element) {
  auto& counter = m_gameCounter[static_cast<int>(element)];
  if (!counter) {
    counter = std::make_unique<GameCounter>();
  }
  return *counter;
}

GameArea::ElementCounter::ElementCounter(GameArea& gameArea) : m_gameArea(&gameArea) {}

GameArea::ElementCounter::ElementCounter(GameElements kind, GameArea& gameArea)
    : m_gameArea(&gameArea), element(kind) {}

GameArea::GameCounter& GameArea::ElementCounter::Census() const {
  return m_gameArea->GetGameCounter(element);
}

void GameArea::ElementCounter::currentCount(int value) {
  m_c = value;
  Census().currentCount = value;
}

void GameArea::ElementCounter::destoryCount(int value) {
  m_d = value;
  Census().totalDestoryCount(value);
}

bool GameArea::ElementCounter::Gen() {
  // The rules are the live board's, also for a copy that plays ahead of it.
  const auto config = m_gameArea->LiveBoard().GetSpecialDrop(element);
  if (!config || HasNoRules(*config)) {
    return element == GameElements::Reward;
  }
  // The flag is used up by this check, so it blocks one birth only.
  if (genLastTime) {
    genLastTime = false;
    return false;
  }
  if (HasNoStepRules(*config)) {
    return false;
  }
  if (config->maxDropCount != 0 && dropDownAllCount >= config->maxDropCount) {
    return false;
  }
  if (config->collectStop > 0 && CollectTargetMet()) {
    return false;
  }
  // The step rule runs before the relation rule and may already have advanced the burst when the
  // relation then refuses the drop.
  const bool byStep = StepGen(*config);
  if (config->relation.target.empty() || !byStep) {
    return byStep;
  }
  return RelationshipGen(*config);
}

bool GameArea::ElementCounter::CollectTargetMet() const {
  const int index = m_gameArea->GetCollectTargetIndex(element, TBlockColor::None);
  if (index < 0) {
    return false;
  }
  const CollectItem& target = m_gameArea->CollectTargets[index];
  // With a target of 10, 6 collected and 4 on the board, 4 >= 10 - 6 holds and the kind stops
  // dropping.
  return m_gameArea->GetElementCount(element, TBlockColor::None, false) >= target.targetNum - target.currentNum;
}

bool GameArea::ElementCounter::StepGen(const SpecialEditorDropConfig& config) {
  const int dropped = dropDownCount;
  if (dropped < config.minCount) {
    return true;
  }
  const bool underCap = config.maxCount < 1 || dropped < config.maxCount;
  // leftSteps counts down, so the difference is the number of steps used since the last burst.
  // With lastDropStep 20 and dropSpace 3, a burst is due once leftSteps is 17.
  const bool periodDue = config.dropSpace >= 1 && underCap && lastDropStep - m_gameArea->leftSteps >= config.dropSpace;
  if (!periodDue) {
    return dropped < config.initNum;
  }
  if (config.spaceCount < 1) {
    CompleteBurst();
    return true;
  }
  // With a spaceCount of 2 in the rules, two births in a row succeed; the second one closes the
  // burst and restarts the period.
  if (spaceCount < config.spaceCount) {
    ++spaceCount;
    if (spaceCount == config.spaceCount) {
      CompleteBurst();
    }
    return true;
  }
  const bool result = dropped < config.initNum;
  if (spaceCount == config.spaceCount) {
    CompleteBurst();
  }
  return result;
}

void GameArea::ElementCounter::CompleteBurst() {
  spaceCount = 0;
  lastDropStep = m_gameArea->leftSteps;
}

bool GameArea::ElementCounter::RelationshipGen(const SpecialEditorDropConfig& config) {
  for (const auto& [related, rule] : config.relation.target) {
    const GameCounter& census = m_gameArea->GetGameCounter(related);
    // The count must exceed the rule: with a rule of 3, the fourth destroyed piece opens the drop.
    if (rule.destoryCount >= 1 && census.destoryCount <= rule.destoryCount) {
      return false;
    }
    if (rule.leftCount >= 1 && census.currentCount >= rule.leftCount) {
      return false;
    }
  }
  // This drop uses up what was destroyed of the related kinds.
  for (const auto& [related, rule] : config.relation.target) {
    GameCounter& census = m_gameArea->GetGameCounter(related);
    if (rule.destoryCount >= 1 && census.destoryCount > rule.destoryCount) {
      census.destoryCount = 0;
    }
  }
  return true;
}

void GameArea::ElementCounter::Reset() {
  currentCount(0);
  spaceCount = 0;
  genLastTime = false;
  lastDropStep = 0;
  destoryCount(0);
  dropDownCount = 0;
  dropDownAllCount = 0;
}

std::unique_ptr<GameArea::ElementCounter> GameArea::ElementCounter::GetCopy(GameArea& gameArea) const {
  auto copy = std::make_unique<ElementCounter>(element, gameArea);
  copy->lastDropStep = lastDropStep;
  // The setters write the census of the board the copy belongs to; the source board's census is
  // untouched.
  copy->destoryCount(m_d);
  copy->currentCount(m_c);
  copy->dropDownCount = dropDownCount;
  return copy;
}

}  // namespace lh
