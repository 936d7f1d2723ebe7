#include "events/collect_bomb/collect_bomb.h"

#include <memory>
#include <string>

#include "framework/game_debug.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "CollectBomb";

/// The stored day of the last opening; a text that does not read counts as never opened.
DateTime ReadLastOpenDate() {
  if (!DB::HasKey(CollectBomb::LAST_OPEN_DATE)) {
    return DateTime::Min();
  }
  const std::string text = DB::GetString(CollectBomb::LAST_OPEN_DATE);
  if (const std::optional<DateTime> date = DateTime::TryParse(text)) {
    return *date;
  }
  GameDebug::LogError(kTag, "The last opening \"" + text + "\" is no date: the event counts as never opened");
  return DateTime::Min();
}

}  // namespace

CollectBomb& CollectBomb::Instance() {
  static const std::unique_ptr<CollectBomb> instance(new CollectBomb());
  return *instance;
}

CollectBomb::CollectBomb()
    : bombScore{{GameElements::FlyBomb, 10},
                {GameElements::LineHorizontal, 10},
                {GameElements::LineVertical, 10},
                {GameElements::Bomb, 20},
                {GameElements::Rainbow, 50}} {
  if (CheckActive()) {
    InitData();
    RefreshData();
  }
}

bool CollectBomb::CheckActive() const {
  return GlobalVars::TimeNow().DayOfWeek() == OpenWeek;
}

void CollectBomb::InitData() {
  lastOpenDate = ReadLastOpenDate();
  currentLevel = DB::GetInt(CURRENT_LEVEL);
}

/// A new day of the event begins its count again; the stored count stays until a level is counted.
void CollectBomb::RefreshData() {
  const DateTime today = GlobalVars::TimeNow().Date();
  if (lastOpenDate == today) {
    return;
  }
  SetLastOpenDate(today);
  currentLevel = 0;
}

void CollectBomb::SetLastOpenDate(DateTime date) {
  lastOpenDate = date;
  DB::SetString(LAST_OPEN_DATE, date.ToString());
}

void CollectBomb::SetCurrentLevel(int level) {
  currentLevel = level;
  DB::SetInt(CURRENT_LEVEL, level);
}

}  // namespace lh
