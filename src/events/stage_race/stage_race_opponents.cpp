/*
 * Makes the five racers and moves the four opponents, each by its own strategy number. Strategy 1
 * gains a level for every two the player wins, 2 trails the player, 3 moves at fixed times of day,
 * and 4 trails the leader. A won level comes in through UpdateStrategyByStage and time away
 * through UpdateStrategyByLoginTime; a strategy that has no rule for one of them stays put there.
 * Moves go through AddStage or SetStage, which stop at the race's end and never take a racer back.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "events/common/event_clock.h"
#include "events/stage_race/stage_race_manager.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/random.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr int kRobotNames = StageRaceManager::kRobotRows * StageRaceManager::kRobotsPerRace;
constexpr int kDefaultRandMin = -2;
constexpr int kDefaultRandMax = 2;
/// The players' levels from which the trailing opponents only creep on.
constexpr int kCreepAfterLevels = 20;
// Shares of the levels covered in the race, not of the level number itself; ShareOf does the sum.
constexpr float kFollowerShare = 0.85f;
constexpr float kTrailerShare = 0.6f;
/// Absences after which the catching-up opponents jump to the player.
constexpr double kCatchUpHours = 3;
constexpr double kLateCatchUpHours = 12;
// Compared with the player's level in the game, not with the levels won in this race.
constexpr int kLateCatchUpFromLevel = 21;
/// The times of day at which the clockwork opponent moves, and the least hours since its last move for each.
constexpr int kMorningHour = 10;
constexpr int kEveningHour = 19;
constexpr int kHoursBetweenMoves = 2;

/// From `min` to `max`, both included.
int DrawBetween(int min, int max) {
  // Random::Range leaves out its upper bound, hence the one added: a draw from 3 to 6 asks for 3
  // up to 7.
  return Random::Range(min, max + 1);
}

PortaritManager::Portarit NormalPortrait() {
  return {PortaritManager::EPortaritType::Normal, DrawBetween(1, PortaritManager::PortraitCount)};
}

}  // namespace

const std::array<std::array<const char*, StageRaceManager::kRobotsPerRace>, StageRaceManager::kRobotRows>
    StageRaceManager::Robots = {{
        {"Aurelio", "Brisa", "Calloway", "Dunya"},        {"Elowen", "Fitzgerald", "Gianna", "Hollis"},
        {"Ingeborg", "Jasper", "Kalinda", "Lucan"},       {"Marisol", "Nikolai", "Oriane", "Pippa"},
        {"Quillon", "Rosalind", "Sebastián", "Tamsin"},   {"Ulrika", "Valentino", "Wrenna", "Xavi"},
        {"Yevgenia", "Zephyrine", "Abelard", "Bettina"},  {"Cormac", "Delphine", "Evander", "Florentyna"},
        {"Gwendolyn", "Hamish", "Isadora", "Joaquim"},    {"Kasimir", "Leocadia", "Mathias", "Nerissa"},
        {"Octavian", "Perpetua", "Quinlan", "Rhiannon"},  {"Solveig", "Thaddeus", "Undine", "Vasco"},
        {"Wilhelmina", "Xanthe", "Yorick", "Zuleika"},    {"Anselm", "Bronwyn", "Cyprian", "Dorothea"},
        {"Emrys", "Fenella", "Gaspard", "Henrietta"},     {"Ignatius", "Juniper", "Kerensa", "Leopold"},
        {"Mirabel", "Nathaniel", "Ophelie", "Peregrine"}, {"Romilly", "Sigmund", "Tullia", "Ursino"},
        {"Verity", "Wolfgang", "Ysolde", "Zacharias"},    {"Alastair", "Berenike", "Clemente", "Dagny"},
        {"Eulalia", "Faustino", "Genevieve", "Horatio"},  {"Ilse", "Jessamine", "Kristofer", "Lavinia"},
        {"Maximilian", "Noémie", "Osric", "Prudence"},    {"Radegund", "Saoirse", "Tobias", "Valeska"},
        {"Winifred", "Xenia", "Yannick", "Zinnia"},       {"Ambrose", "Bathsheba", "Crispin", "Dulcibella"},
        {"Edmund", "Fiammetta", "Gideon", "Hyacinth"},    {"Isembard", "Jolyon", "Katarzyna", "Lysander"},
        {"Magdalena", "Norbert", "Olwen", "Ptolemy"},     {"Rosamund", "Severin", "Theodosia", "Umberto"},
        {"Violetta", "Wenceslas", "Yolanda", "Zebedee"},
    }};

// ---- Making the racers

std::vector<StageRaceUserData> StageRaceManager::CreateNewUserData() {
  // Each strategy is dealt exactly once, which GetUserDataByStrategy relies on. The shuffle keeps
  // an opponent's id from giving away how it moves, and it leaves this list empty.
  std::vector<int> strategies{1, 2, 3, 4};
  const std::vector<int> shuffledStrategies = TmpShuffle(strategies);
  const std::array<std::string, kRobotsPerRace> names = GetNextRobotGroup();
  const std::vector<PortaritManager::Portarit> portraits = GetUserPortraitByRule();
  const int stage = LocalUser::Current().AvailabeStage;

  // A racer's index is its id, and the player must be at 0, where the manager looks for it. All
  // five start from the player's level.
  std::vector<StageRaceUserData> racers(StageRaceData::kRacers);
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    StageRaceUserData& racer = racers[id];
    racer.id = id;
    racer.stage = stage;
    racer.last_show_stage = stage;
  }
  StageRaceUserData& player = racers[0];
  player.isUser = true;
  player.portrait = PortaritManager::GetUserPortrait();
  player.portrait_type = PortaritManager::EPortaritType::Normal;
  player.portrait_frame = PortaritManager::GetUserPortraitFrame();
  player.name = LocalizationManager::GetLocalizationStr("UIShowName");
  for (int k = 0; k < kRobotsPerRace; ++k) {
    StageRaceUserData& robot = racers[k + 1];
    robot.strategy = shuffledStrategies[k];
    robot.portrait = portraits[k].id;
    robot.portrait_type = portraits[k].type;
    robot.portrait_frame = DrawBetween(1, PortaritManager::PortraitFrameCount);
    robot.name = names[k];
  }
  return racers;
}

std::array<std::string, StageRaceManager::kRobotsPerRace> StageRaceManager::GetNextRobotGroup() const {
  int row = Random::Range(0, kRobotRows);
  if (DB::HasKey(kRobotKey)) {
    // A negative number still picks a row: the remainder is taken the positive way.
    const int next = DB::GetInt(kRobotKey) % kRobotNames + 1;
    // The stored number counts names, so dividing by four gives the row. A stored 7 becomes 8 and
    // picks row 2, 123 wraps round to row 0, and -5 becomes -4, then 120, and picks row 30.
    // Without a stored number the row stays random.
    row = (next % kRobotNames + kRobotNames) % kRobotNames / kRobotsPerRace;
  }
  std::array<std::string, kRobotsPerRace> names;
  std::copy(Robots[row].begin(), Robots[row].end(), names.begin());
  return names;
}

std::vector<PortaritManager::Portarit> StageRaceManager::GetUserPortraitByRule() {
  using Type = PortaritManager::EPortaritType;
  // One portrait of each type is certain and a coin toss decides the type of the other two, so
  // there is one for each of the four opponents. The shuffle at the end hides which were the
  // certain ones.
  std::vector<PortaritManager::Portarit> portraits{NormalPortrait()};
  const int firstFB = GetFBHeadID();
  portraits.push_back({Type::FB, firstFB == -1 ? DrawBetween(1, PortaritManager::PortraitCount_FB) : firstFB});
  for (int i = 0; i < 2; ++i) {
    const bool fb = Random::Range(0, 2) != 0;
    portraits.push_back(fb ? PortaritManager::Portarit{Type::FB, GetFBHeadID()} : NormalPortrait());
  }
  return TmpShuffle(portraits);
}

int StageRaceManager::GetFBHeadID() {
  // Takes the next picture in turn and stores it, so the following opponent or race carries on
  // from there. Without a stored number the first is 1; after the last picture, or from a number
  // out of range, it starts again at 1.
  int next = DB::GetInt(kFBIDKey, 0) + 1;
  if (next < 1 || next > PortaritManager::PortraitCount_FB) {
    next = 1;
  }
  DB::SetInt(kFBIDKey, next);
  return next;
}

StageRaceUserData& StageRaceManager::GetUserDataByStrategy(int strategy) {
  for (StageRaceUserData& racer : CurrentData->userDatas) {
    if (racer.strategy == strategy) {
      return racer;
    }
  }
  // The player stands in so that the caller still gets a valid racer. Its strategy is 0, for which
  // neither kind of update has a rule, so it is not moved by mistake.
  GameDebug::LogError(kAnalyticsTag, "GetUserDataByStrategy Error: " + std::to_string(strategy));
  return Player();
}

// ---- How they move

int StageRaceManager::ShareOf(const StageRaceUserData& racer, float factor) const {
  const int start = CurrentData->start_stage;
  // With a start at 100 and the racer at 113, a factor of 0.85 gives 11.05 levels, so 111, and 0.6
  // gives 7.8, so 107.
  return start + static_cast<int>(static_cast<float>(racer.stage - start) * factor);
}

void StageRaceManager::UpdateStrategyByStage(StageRaceUserData& racer, int userStage, int userAddStage) {
  const int start = CurrentData->start_stage;
  const int end = CurrentData->EndStage();
  if (racer.stage >= end) {
    return;
  }
  // True from the player's twenty-first level in the race: from a start at 100, level 120 does not
  // count yet and 121 does.
  const bool creeping = userStage - start > kCreepAfterLevels;
  switch (racer.strategy) {
    case 1:
      if (userStage >= end) {
        return;
      }
      // An odd win is carried over in user_pass_stage. With a count of 1 and a gain of 3, the
      // first and third wins each move the opponent one level, and the count ends at 0.
      for (int i = 0; i < userAddStage; ++i) {
        if (++racer.user_pass_stage == 2) {
          racer.user_pass_stage = 0;
          racer.AddStage(1);
        }
      }
      return;
    case 2:
      if (creeping) {
        racer.AddStage(GetRandomAddStage());
      } else {
        racer.SetStage(ShareOf(Player(), kFollowerShare));
      }
      return;
    case 4:
      if (creeping) {
        racer.AddStage(GetRandomAddStage());
      } else {
        // Needs a ranked race, as the leader is read from the standings. When this opponent leads,
        // the share lies at or below its own level, so it stays where it is.
        racer.SetStage(ShareOf(*GetUserDataByRank(1), kTrailerShare));
      }
      return;
    default:
      return;
  }
}

void StageRaceManager::UpdateStrategyByLoginTime(StageRaceUserData& racer, int userStage, double passHours) {
  if (racer.strategy == 3) {
    MoveByTimeOfDay(racer);
    return;
  }
  MoveByLogin(racer, userStage, passHours);
}

void StageRaceManager::MoveByLogin(StageRaceUserData& racer, int userStage, double passHours) {
  if (racer.strategy != 1 && racer.strategy != 4) {
    return;
  }
  const int start = CurrentData->start_stage;
  const int end = CurrentData->EndStage();
  // A clock set back counts as no time away.
  const int hours = std::max(0, static_cast<int>(passHours));
  // The first strategy needs three hours away, whatever the player's level; the fourth needs
  // twelve, and a player at level 21 or above.
  const bool catchUp = racer.strategy == 1 ? passHours >= kCatchUpHours
                                           : userStage >= kLateCatchUpFromLevel && passHours >= kLateCatchUpHours;
  if (catchUp && userStage < end) {
    // With the default range of -2 to 2, a player at 115 and a draw of -2 give 113: an opponent at
    // 110 jumps there, and one at 114 stays.
    racer.SetStage(userStage + GetRandAddStageByConfig());
  } else if (userStage == end) {
    // The player waits at the end, so the opponents close in by one to three levels for each full
    // hour away: 2.9 hours count as 2 and give 2 to 6 levels, and less than an hour gives none.
    racer.AddStage(DrawBetween(hours, 3 * hours));
  } else if (racer.strategy == 4 && userStage - start <= kCreepAfterLevels) {
    racer.SetStage(ShareOf(*GetUserDataByRank(1), kTrailerShare));
  }
}

void StageRaceManager::MoveByTimeOfDay(StageRaceUserData& racer) {
  const DateTime now = EventClock::Now();
  const DateTime last(racer.last_add_stage_time);
  const DateTime weekEnd = GetEndTime();
  // Credits one time of day; answers whether the walk through the days goes on past it.
  const auto credit = [&](DateTime slot) {
    const bool credited = now > slot && (slot - last).Hours() >= kHoursBetweenMoves;
    if (credited) {
      racer.AddStage(DrawBetween(3, 6));
      return racer.stage != racer.end_stage;
    }
    // A time of day before the previous walk is passed over and the walk goes on. Any other that
    // earns nothing, such as one still to come, ends it.
    return last > slot;
  };
  // Goes through the race day by day, two times each, so moves missed while the game was closed
  // are made up. For a race begun on Monday and first looked at on Tuesday noon, three times have
  // passed, which gives 9 to 18 levels unless the end comes first.
  for (DateTime day = CurrentData->GetStartTime(); day <= weekEnd; day = day.AddHours(24)) {
    if (!credit(day.AddHours(kMorningHour)) || !credit(day.AddHours(kEveningHour))) {
      break;
    }
  }
  // Written after the walk, whether or not it earned anything; until then every time of day is
  // measured against the previous value.
  racer.last_add_stage_time = now.Ticks();
}

double StageRaceManager::GetPassHours() const {
  return (EventClock::Now() - DateTime(CurrentData->lastLoginTime)).TotalHours();
}

int StageRaceManager::GetRandomAddStage() const {
  // Of 100 equally likely draws, 60 give no level, 20 give one, 15 give two and 5 give three,
  // about 0.65 levels for each won level.
  const int draw = Random::Range(0, 100);
  if (draw < 60) {
    return 0;
  }
  if (draw < 80) {
    return 1;
  }
  return draw < 95 ? 2 : 3;
}

int StageRaceManager::GetRandAddStageByConfig() const {
  const int first = CloudFlag::Instance().GetIntFlag(kRandMinFlag, kDefaultRandMin);
  const int second = CloudFlag::Instance().GetIntFlag(kRandMaxFlag, kDefaultRandMax);
  // The two flags may come in either order: 3 and -1 still draw from -1 to 3, and equal flags give
  // that one number.
  return DrawBetween(std::min(first, second), std::max(first, second));
}

}  // namespace lh
