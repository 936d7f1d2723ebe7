/*
 * Reports progress, wealth and spending to analytics, grouped into ranges so that the number of
 * different event names stays small. Stage numbers become sections and plain counts become
 * brackets, each with its own text form. Reports that describe a state go through a daily gate,
 * `App::StartPerDayLogic`, whose key names the range or room; reports of spending and revenue skip
 * that gate. The level section reports for money and revenue send nothing in develop mode.
 */
#include "framework/app/app.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr int kFirstLateStage = 100;
constexpr int kEarlySectionWidth = 10;
constexpr int kLateSectionWidth = 50;

constexpr int kBracketWidth = 10;
constexpr int kLastBracket = 100;

// Links the name a caller passes to the event prefix. The prefix ends in a colon because the
// section text is appended to it.
struct ConsumeSection {
  std::string_view name;
  std::string_view event;
};

constexpr ConsumeSection kConsumeSections[] = {
    {"MoneyCost", "StageSection:Money:Cost:"},
    {"Purchase", "StageSection:Revenue:Purchase:"},
    {"ADS", "StageSection:Revenue:ADS:"},
};

/// "0050-60" for stage 57 in sections of ten.
std::string SectionText(int stage, int width) {
  // The integer division drops the remainder: 57 / 10 * 10 is 50. The end belongs to the next
  // section, so stage 60 gives "0060-70". `width` must not be 0.
  const int first = stage / width * width;
  return Format("{0:D4}-{1}", first, first + width);
}

/// "0003-40" for a count of 35: the number of its bracket, and that bracket's end. From 100 on it is "0100".
std::string BracketText(int count) {
  // Everything from 100 up shares one text; 99 is still "0009-100".
  if (count >= kLastBracket) {
    return ToText(kLastBracket, "D4");
  }
  const int bracket = count / kBracketWidth;
  return Format("{0:D4}-{1}", bracket, (bracket + 1) * kBracketWidth);
}

}  // namespace

void LocalUser::LogCompleteAllStage() {
  GA::LogEvent("CompleteAllStage");
  if (FinishAllArea()) {
    GA::LogEvent("ChapterNotComplete:User");
    GA::LogEvent(Format("ChapterNotComplete:Chapter{0}:Room{1}", AvailableChapter, AvailableRoomOrder));
  } else {
    GA::LogEvent("CompleteChapterAndStage:" + BracketText(FinishedChapterStageCount));
  }
}

void LocalUser::CompleteAllArea() {
  const int stagesLeft = GlobalVars::CurrentStageToRoomConfig.MaxStageCount - AvailabeStage;
  // The plain "0000" means no stage is left, and differs from "0000-10", which stands for 1 to 9
  // left.
  GA::LogEvent(stagesLeft < 1 ? "CompleteAllChapter:0000" : "CompleteAllChapter:" + BracketText(stagesLeft));
  FireBaseDimension::LogEvent("CompleteAllChapter", {});
}

// The count is stored before the gate is asked, so a level counts even when no event goes out. The
// gate key holds the bracket number: counts 30 to 39 share key 3, and from 100 on the keys still
// change every ten levels while the event text stays "0100".
void LocalUser::LogFinishedChapterPlayStageCount() {
  ++FinishedChapterStageCount;
  DB::SetInt(kFinishedChapterStageCountKey, FinishedChapterStageCount);
  if (App::StartPerDayLogic(Format("CompleteAllChapterPlayStage{0}", FinishedChapterStageCount / kBracketWidth))) {
    GA::LogEvent("CompleteAllChapterPlayStage:" + BracketText(FinishedChapterStageCount));
  }
}

// The number has meaning only together with the width: stage 99 is section 9 of width 10, and
// stage 100 is section 2 of width 50.
int LocalUser::GetStageSection(int& space) const {
  space = AvailabeStage < kFirstLateStage ? kEarlySectionWidth : kLateSectionWidth;
  return AvailabeStage / space;
}

void LocalUser::LogStageSection() {
  int width = 0;
  GetStageSection(width);
  // One text serves as gate key and, with colons for underscores, as event name:
  // "StageSection_New_0050-60" is sent as "StageSection:New:0050-60".
  const std::string flag =
      (App::isVersionNewUser ? "StageSection_New_" : "StageSection_Upgrade_") + SectionText(AvailabeStage, width);
  if (App::StartPerDayLogic(flag)) {
    GA::LogEvent(ReplaceAll(flag, "_", ":"));
  }
}

void LocalUser::LogChapterSection() {
  if (App::StartPerDayLogic(Format("StaticsUserChapter{0}_{1}", AvailableChapter, AvailableRoomOrder))) {
    GA::LogEvent(Format("Chapter{0}:{1}", AvailableChapter, AvailableRoomOrder));
  }
}

// Has a key prefix of its own, so that this report and `LogChapterSection` do not use up each
// other's turn for the same room.
void LocalUser::LogChapterRoomGold() {
  if (App::StartPerDayLogic(Format("StaticsUserChapterGold{0}_{1}", AvailableChapter, AvailableRoomOrder))) {
    GA::LogEvent(Format("Chapter{0}:Gold:{1}", AvailableChapter, AvailableRoomOrder), Coins);
  }
}

void LocalUser::LogFestivalChapterSection(int chapterId, int roomOrder) {
  if (App::StartPerDayLogic(Format("StaticsUserFestivalChapter{0}", chapterId))) {
    GA::LogEvent(Format("FestivalChapter{0}:{1}", chapterId, roomOrder));
  }
}

void LocalUser::LogCompleteRoom(int chapterId, int roomOrder) {
  GA::LogEvent(Format("RoomComplete:{0:D4}_{1:D4}", chapterId, roomOrder));
}

void LocalUser::LogMoneySection() {
  LogLevelSectionCurrent("MoneyCurrent", kMoneySectionWidth, static_cast<float>(Money));
}

void LocalUser::LogLevelSectionCurrent(std::string_view sectionName, int space, float value) {
  if (App::DevelopMode()) {
    return;
  }
  // The gate is asked before the name is compared, so another name also uses up its key, without
  // an event.
  if (App::StartPerDayLogic(Format("{0}{1}", sectionName, AvailabeStage / space)) && sectionName == "MoneyCurrent") {
    GA::LogEvent("StageSection:Money:Current:" + SectionText(AvailabeStage, space), value);
  }
}

// Has no daily gate, since each payment counts: 30 gems spent at stage 57 send 30 under
// "StageSection:Money:Cost:0050-60". A name that is not in the table sends nothing.
void LocalUser::LogLevelSectionConsume(std::string_view sectionName, int space, float value) {
  if (App::DevelopMode()) {
    return;
  }
  for (const ConsumeSection& section : kConsumeSections) {
    if (section.name == sectionName) {
      GA::LogEvent(std::string(section.event) + SectionText(AvailabeStage, space), value);
    }
  }
}

void LocalUser::LogRevenuePurchase(float value) {
  LogLevelSectionConsume("Purchase", kMoneySectionWidth, value);
}

void LocalUser::LogRevenueADS(float value) {
  LogLevelSectionConsume("ADS", kMoneySectionWidth, value);
}

}  // namespace lh
