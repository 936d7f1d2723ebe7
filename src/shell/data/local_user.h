#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/data/sync_tag.h"

namespace lh {

/// The player: name and portrait, progress through the stages and the home, and the balances of coins and gems (called
/// `Money`). Every setter stores its value at once. The balances change only here, which reports each change to the
/// analytics services and asks for an upload; a `source` is the short reason that goes into those reports.
class LocalUser {
 public:
  static constexpr std::string_view kCoinKey = "UserCoin";
  static constexpr std::string_view kMoneyKey = "UserMoney";
  /// 1 once ads are removed.
  static constexpr std::string_view kRemoveAdsKey = "RemoveAD";
  /// All the coins and gems ever gained.
  static constexpr std::string_view kTotalAddCoinKey = "TotalAddCoin";
  static constexpr std::string_view kTotalAddDiamondKey = "TotalAddDiamond";

  static LocalUser& Current();
  /// The fields that make up the cloud save, in their order.
  static std::span<const SyncTag> SyncTags();

  /// Fills the profile from the store, and moves the player on to stages and rooms released since the last run.
  void LoadUserDatas();

  // Identity.

  void SetNickName(std::string_view name);
  /// The name of a player who has chosen none; the windows show it in the player's language.
  static constexpr std::string_view kDefaultNickName = "User";
  void SetHeadUrl(std::string_view url);
  void SetTeamId(std::string_view id);
  const std::string& GetTeamId() const { return teamId; }

  // Stages.

  void SetAvailabeStage(int stage);
  bool IsCompleteAllStage() const { return FinishAllStage; }
  /// After the last stage. With no stage left to earn them in, the coins for the remaining rooms are given.
  void CompleteAllStage();

  // Rooms.

  /// The furthest unlocked room.
  void SetAvailableChapterRoomOrder(int chapterId, int roomOrder, bool logEvent = false);
  /// The room that is shown.
  void SetCurrentChapterRoomOrder(int chapterId, int roomOrder);
  /// Pins a room, which the next load shows in place of the furthest. A value below 1 unpins.
  void SetFixedChapterRoomOrder(int chapter, int roomOrder);
  /// Opens and shows the next room, if the furthest one is finished and another is released.
  void CheckNewRoomUnlock();
  /// Leaves the room of a festival that is closed to the player.
  void FixFestival();
  /// The furthest unlocked room is the last one released.
  bool FinishAllArea() const;
  void SetFinishAllArea(bool finished);
  /// Reports that the last room is finished.
  void CompleteAllArea();

  static std::string currentMapMusic();
  static void SetCurrentMapMusic(std::string_view name);

  // Balances. Adding less than 1 does nothing. Using fails when the balance is short, and outside develop mode when the
  // count is negative.

  void AddCoin(int count, std::string_view source);
  bool UseCoin(int count, std::string_view source);
  void AddMoney(int count, std::string_view source);
  bool UseMoney(int count, std::string_view source);
  void AddFestivalCoin(int count, std::string_view festivalName, std::string_view source);
  bool UseFestivalCoin(int count, std::string_view festivalName, std::string_view source);
  /// Adds the count, which may be negative, to `TaxCoin`; that stops at 0.
  void SetTaxCoin(int count);
  void SetAvailableRoomTaxPercent(float percent);

  // Tell the counters on the screen, once the animation of a gain or a payment has landed.

  void RefreshAddCoin(int addCount);
  void RefreshUseCoin(int useCount);
  void RefreshAddMoney(int addCount);
  void RefreshUseMoney(int useCount);
  void RefreshFestivalCoin(int addCount);

  // Analytics. A section is a run of stages, `space` wide.

  /// The section of `AvailabeStage`, and its width through `space`.
  int GetStageSection(int& space) const;
  void LogStageSection();
  void LogChapterSection();
  void LogChapterRoomGold();
  void LogFestivalChapterSection(int chapterId, int roomOrder);
  void LogCompleteRoom(int chapterId, int roomOrder);
  /// Counts a level won after the last room was opened.
  void LogFinishedChapterPlayStageCount();
  void LogMoneySection();
  void LogLevelSectionCurrent(std::string_view sectionName, int space, float value);
  void LogLevelSectionConsume(std::string_view sectionName, int space, float value);
  void LogRevenuePurchase(float value);
  void LogRevenueADS(float value);

  std::string HeadUrl = "1";
  std::string NickName;
  /// The highest stage that can be played.
  int AvailabeStage = 1;
  int PiggyLevel = 0;
  int PiggyPassStage = 0;
  int AvailableChapter = 1;
  int AvailableRoomOrder = 1;
  int Coins = 0;
  int Money = 0;
  int ChristmasCoin = 0;
  int StoryId = 0;
  int RemoveADS = 0;
  std::string teamId;
  /// 1 once the coins for the social login were given.
  int GotLoginCoin = 0;

  // Slots in which the cloud save carries records that live elsewhere.
  std::string UserItemData;
  std::string FinishedFtue;
  std::string UserBattlePassData;
  std::string Chapter1;
  std::string Chapter2;
  std::string Chapter3;
  std::string Chapter4;
  std::string Chapter5;
  std::string Chapter6;
  std::string Chapter7;
  std::string Chapter8;
  std::string Chapter9;
  std::string Chapter10;
  std::string Chapter11;
  std::string Chapter12;
  std::string Chapter13;
  std::string Chapter14;
  std::string Chapter15;
  std::string Chapter16;
  std::string Chapter17;
  std::string Chapter18;
  std::string Chapter19;
  std::string Chapter20;
  std::string Chapter21;

  int CurrentChapter = 1;
  int CurrentRoomOrder = 1;
  /// Levels won in a row.
  int passOnceTimeCount = 0;
  int FinishedChapterStageCount = 0;
  int TaxCoin = 0;
  float TaxPercent = 0;
  bool FinishAllStage = false;
  int CurrentSelectGameBg = 0;
  int FixedChapter = 0;
  int FixedRoomOrder = 0;
  /// The room that was shown before the current one.
  int LastChapter = 1;
  int LastRoomOrder = 1;

 private:
  static constexpr int kMoneySectionWidth = 10;
  static constexpr std::string_view kTaxCoinKey = "TaxCoin";
  static constexpr std::string_view kTaxPercentKey = "AvailableRoomTaxPercent";
  static constexpr std::string_view kFinishedChapterStageCountKey = "FinishedChapterStageCount";

  LocalUser() = default;
  LocalUser(const LocalUser&) = delete;

  void LoadStageProgress();
  void LoadRoomProgress();
  /// Reads the balances, or grants the starting ones; once a run.
  void InitUserSource();
  void CollectCoinTax(int count, std::string_view source);
  void LogCompleteAllStage();

  bool m_initedSource = false;
};

}  // namespace lh
