/*
 * Reports how a level was played to several analytics and attribution services. One call announces
 * the start; at the end StaticEndGameDatas takes the loss or the win path once per play and hands
 * it the rounded play time. The win path also checks the level against fixed milestones and may
 * report a high-value player. The reports read shared state such as the money used and the fail
 * count, so they go out before it is cleared.
 */
#include <fmt/format.h>

#include <algorithm>

#include "board/game_area.h"
#include "cloud/cloud_login_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "platform/services/install_attribution.h"
#include "platform/services/social_events.h"
#include "platform/services/token_attribution.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr const char* kTag = "GameLogic";
// Serves both as the saved flag in DB and as the event name, so renaming it would let players who
// have already reported it report again.
constexpr const char* kValueMilestoneKey = "Lv40And20Cent";
constexpr float kValueMilestoneRevenue = 0.2f;
constexpr int kValueMilestoneStage = 40;
constexpr int kMaxPlaySeconds = 300;
/// From here on the play time is reported as it is.
constexpr int kExactPlaySeconds = 290;
constexpr int kPlayTimeBucket = 10;
/// Collect targets that the statistics of a loss report.
constexpr int kReportedTargets = 2;

/// The levels that the attribution services hear of, and what they hear. A level without events sends only its
/// token.
struct AttributionMilestone {
  int stage;
  std::vector<std::string> installEvents;
};

// Built on first use and never changed afterwards, which is what lets FindMilestone hand out
// pointers into it. Levels are matched exactly: 21 is found, 22 is not.
const std::vector<AttributionMilestone>& AttributionMilestones() {
  static const std::vector<AttributionMilestone> milestones = [] {
    std::vector<AttributionMilestone> list = {{9, {"af_tutorial_completion"}}, {21, {"level_21", "af_level_achieved"}}};
    for (int stage : {31, 41, 51, 71, 101, 201, 301, 401, 501, 601, 701, 801, 901}) {
      list.push_back({stage, {"level_" + std::to_string(stage)}});
    }
    // Adds 1001, 1101 and so on up to 2001 with an empty event list: AppsflyerStatic sends nothing
    // for them, while AdjustStatic still sends a token.
    for (int stage = 1001; stage <= 2001; stage += 100) {
      list.push_back({stage, {}});
    }
    return list;
  }();
  return milestones;
}

const AttributionMilestone* FindMilestone(int stage) {
  const auto& milestones = AttributionMilestones();
  const auto found = std::ranges::find(milestones, stage, &AttributionMilestone::stage);
  return found == milestones.end() ? nullptr : &*found;
}

int LastStage() {
  return GlobalVars::CurrentStageToRoomConfig.MaxStageCount;
}

std::string StageName() {
  return fmt::format("NormalStage{:04d}", GlobalVars::CurStageNum);
}

/// The account is never written out: a short one-way hash of it tells reports apart.
std::string AccountTag() {
  return CloudTool::AccountTag(CloudLoginManager::Instance ? CloudLoginManager::Instance->Account : std::string());
}

/// A saved level beyond the last one: its analytics are not sent.
bool StageOutOfRange(std::string_view moment) {
  // The last level itself is still in range. A level beyond it also writes an error on each call,
  // so this is not a silent test.
  if (GlobalVars::CurStageNum <= LastStage()) {
    return false;
  }
  GameDebug::LogError(
      kTag, fmt::format("CurStageNum越界{}:{} TotalStage:{} AvailabeStage:{} id:{}", moment, GlobalVars::CurStageNum,
                        LastStage(), LocalUser::Current().AvailabeStage, AccountTag()));
  return true;
}

int TotalItemCount() {
  return GameUserItemManager::Instance ? GameUserItemManager::Instance->GetTotalItemCount() : 0;
}

bool IsValuablePlayer() {
  using enum App::UserType;
  return App::IsUserType(static_cast<App::UserType>(static_cast<int>(Purchased) | static_cast<int>(AdvertisePurchase) |
                                                    static_cast<int>(AdvertiseHighValueAction) |
                                                    static_cast<int>(AdvertiseHighValueRoas)));
}

void SendAdjust(const std::string& token) {
  TokenAttribution::Get().Track({.token = token});
}

void ReportPurchaseUser() {
  const LocalUser& user = LocalUser::Current();
  const bool purchased = PurchaseManager::TotalPurchase > 0;
  FireBaseDimension::LogEvent(
      FireBaseDimension::PurchaseUser,
      {{"Campaign", App::Campaign},
       {"Money", user.Money},
       {"Coin", user.Coins},
       {"TotalPurchase", PurchaseManager::TotalPurchase},
       {"LastPurchaseTime", purchased ? PurchaseManager::LastPurchaseTime.ToString() : std::string()},
       {"AppOpenCount", App::OpenAppCount},
       {"LastPurchaseItem", PurchaseManager::LastPurchaseItem}});
}

// Compares exact level numbers: 8 sends the tutorial event, 20 sends both the achieved event and
// Complete20, and 40 sends only Complete40. Zero is a multiple of 20 as well, hence the extra
// check on it.
void ReportSocialMilestones(int stage) {
  constexpr int kTutorialStage = 8;
  constexpr int kAchievedStage = 20;
  if (stage == kTutorialStage) {
    SocialEvents::Get().LogEvent("fb_mobile_tutorial_completion");
  } else if (stage == kAchievedStage) {
    SocialEvents::Get().LogEvent("fb_mobile_level_achieved", {}, {{"fb_level", kAchievedStage}});
  }
  constexpr int kCompleteEvery = 20;
  if (stage > 0 && stage % kCompleteEvery == 0) {
    FireBaseDimension::LogEvent("Complete" + std::to_string(stage));
  }
}

}  // namespace

// ---- The start of play

void GameLogic::ReportStageStart() {
  if (StageOutOfRange("OnStageStart")) {
    return;
  }
  const LocalUser& user = LocalUser::Current();
  FireBaseDimension::LogEvent(FireBaseDimension::Level_Start,
                              {{"level", GlobalVars::CurStageNum}, {"Coins", user.Coins}, {"Money", user.Money}});
  GA::LogStage(ProgressionStatus::Start, StageName());
  ZuvazOzezadezAnalytics::Track_stage_start(GlobalVars::CurStageNum, SameStageFailCount());
}

// ---- The end of a play

void GameLogic::StaticEndGameDatas() {
  // Further calls in the same play do nothing, which keeps one ending from being reported twice
  // and the fail count from rising twice.
  if (m_hasStatic) {
    return;
  }
  m_hasStatic = true;
  const int playTime = GetPlayTime();
  if (m_gameMode == GameMode::Normal) {
    // The fail reason must be set before this point, because None is taken as a win.
    if (m_failReason != TGameFailReason::None) {
      StaticFailDatas(playTime);
    } else {
      StaticWinDatas(playTime);
    }
  }
  // Both paths send this amount, so it is cleared only after them, and for the other game modes
  // too.
  GlobalVars::MoneyUseInGame = 0;
}

void GameLogic::StaticFailDatas(int playTime) {
  // Raised before the range check, so a loss on an out-of-range level still counts although
  // nothing is reported.
  FailCount(m_failCount + 1);
  std::array<int, kReportedTargets> stillNeeded{};
  size_t reported = 0;
  // Slots fill in the order of CollectTargets, skipping entries without an element or an amount,
  // and unused slots stay 0. A target of 30 with 12 collected gives 18; a third valid target is
  // left out.
  for (const CollectItem& target : gameArea->CollectTargets) {
    if (reported < stillNeeded.size() && target.target != GameElements::None && target.targetNum > 0) {
      stillNeeded[reported++] = target.targetNum - target.currentNum;
    }
  }
  if (StageOutOfRange("OnStageFailed")) {
    return;
  }
  const LocalUser& user = LocalUser::Current();
  FireBaseDimension::LogEvent(FireBaseDimension::Level_End, {{"level", GlobalVars::CurStageNum},
                                                             {"R", static_cast<int>(m_failReason)},
                                                             {"PT", playTime},
                                                             {"T1", stillNeeded[0]},
                                                             {"T2", stillNeeded[1]},
                                                             {"Rainbow", Standard.RainbowToSpecialCount},
                                                             {"UseMoney", GlobalVars::MoneyUseInGame}});
  GA::LogStage(ProgressionStatus::Fail, StageName());
  FireBaseDimension::LogEvent(FireBaseDimension::ItemUserFail, {{"Money", user.Money},
                                                                {"Coin", user.Coins},
                                                                {"ItemNum", TotalItemCount()},
                                                                {"UseItem", m_useItemCount},
                                                                {"UseStep", m_analyticsStepTime}});
  ZuvazOzezadezAnalytics::Track_stage_failed(GlobalVars::CurStageNum, SameStageFailCount());
}

void GameLogic::StaticWinDatas(int playTime) {
  const LocalUser& user = LocalUser::Current();
  const int stage = GlobalVars::CurStageNum;
  // Once all levels are finished, a win sends the replay events in place of the level's own and
  // skips the attribution milestones below.
  if (user.FinishAllStage) {
    FireBaseDimension::LogEvent("FinalStageRePlay");
    GA::LogEvent("FinalStageRePlay");
  } else if (!StageOutOfRange("OnStageCompleted")) {
    // Extra steps are taken off again, so 7 steps left with 5 extra ones report 2.
    const int leftStep = m_leftSteps - m_extraSteps;
    FireBaseDimension::LogEvent(FireBaseDimension::Level_Up, {{"level", stage},
                                                              {"PT", playTime},
                                                              {"Rainbow", Standard.RainbowToSpecialCount},
                                                              {"LeftStep", leftStep},
                                                              {"FailCount", m_failCount},
                                                              {"D", StageData::DimensionCode},
                                                              {"UseMoney", GlobalVars::MoneyUseInGame}});
    GA::LogStage(ProgressionStatus::Complete, StageName());
    if (IsValuablePlayer()) {
      ReportPurchaseUser();
    }
    FireBaseDimension::LogEvent(FireBaseDimension::ItemUserWin, {{"Money", user.Money},
                                                                 {"Coin", user.Coins},
                                                                 {"ItemNum", TotalItemCount()},
                                                                 {"UseItem", m_useItemCount},
                                                                 {"UseStep", m_analyticsStepTime},
                                                                 {"LeftStep", leftStep}});
    const int sailProgress = SettingSailManager::instance && SettingSailManager::instance->IsActive()
                                 ? SettingSailManager::instance->TmpProgress
                                 : 0;
    ZuvazOzezadezAnalytics::Track_stage_win(stage, SameStageFailCount(), m_analyticsStepTime > 0, sailProgress,
                                            leftStep);
    ReportSocialMilestones(stage);
  }
  // Tested apart from the range check: an out-of-range level has logged its error and sent no
  // level events, but still goes through the attribution milestones.
  if (!user.FinishAllStage) {
    AppsflyerStatic(stage);
    AdjustStatic(stage);
  }
  if (user.FinishAllArea()) {
    LocalUser::Current().LogFinishedChapterPlayStageCount();
  }
  ReportValueMilestone();
  // Comes after the reports because Level_Up sends m_failCount; clearing it earlier would lose the
  // number of losses before this win.
  FailCount(0);
}

// The combined revenue must be above 0.2, the level at least 40 and the saved flag still 0. A
// total of 0.25 qualifies at level 40 but not at 39. Each normal-mode win asks again, replays
// included, so it does not matter which condition is met last.
void GameLogic::ReportValueMilestone() {
  const float value = DB::GetFloat("ApplovinRevenueTotal", 0) + PurchaseManager::TotalPurchase;
  if (value <= kValueMilestoneRevenue || GlobalVars::CurStageNum < kValueMilestoneStage ||
      DB::GetInt(kValueMilestoneKey) != 0) {
    return;
  }
  // Set before the events go out, so later wins stop at the check above and do not send them
  // again.
  DB::SetInt(kValueMilestoneKey, 1);
  FireBaseDimension::LogEvent(kValueMilestoneKey);
  InstallAttribution::Get().SendEvent(kValueMilestoneKey);
  SendAdjust(App::Skin().AdjustKey_Lv40And20Cent);
}

int GameLogic::GetPlayTime() const {
  return BucketPlayTime(static_cast<int>(Timer::s_currentGameTime - m_gameStartTimeReal));
}

// Moves up to the next ten, even from a full ten: 0 to 9 give 10, 37 gives 40 and 40 gives 50.
// From 290 on the clamped value is kept, so 295 stays 295 and 400 becomes 300. A negative time is
// treated as 0 and gives 10.
int GameLogic::BucketPlayTime(int seconds) {
  const int t = std::clamp(seconds, 0, kMaxPlaySeconds);
  return t >= kExactPlaySeconds ? t : (t / kPlayTimeBucket + 1) * kPlayTimeBucket;
}

void GameLogic::AppsflyerStatic(int stage) {
  if (const AttributionMilestone* milestone = FindMilestone(stage)) {
    for (const std::string& event : milestone->installEvents) {
      InstallAttribution::Get().SendEvent(event);
    }
  }
}

void GameLogic::AdjustStatic(int stage) {
  const AppSkin& skin = App::Skin();
  // Level 9 is in the milestone table too, so it has to be tested first to get its own key. The
  // other milestones look theirs up by level.
  if (stage == 9) {
    SendAdjust(skin.AdjustKey_Finish9);
  } else if (FindMilestone(stage)) {
    SendAdjust(skin.AdjustKey_Level.GetOr(stage));
  }
}

}  // namespace lh
