#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/festival/festival_setting.h"
#include "platform/core/date_time.h"
#include "platform/core/ref.h"

namespace lh {

/// Runs the festivals: seasonal chapters that are built with a currency of their own. A festival is current between
/// its dates, by the device's clock; only the one named "christmas" keeps a balance, `LocalUser::ChristmasCoin`, stored
/// under the key that the cloud save merges, "ChristmasCoin".
class FestivalManager : public Tracked {
 public:
  static inline Ref<FestivalManager> instance;
  static constexpr std::string_view kChristmas = "christmas";
  static constexpr std::string_view kCoinKey = "ChristmasCoin";

  FestivalManager() {
    if (!instance) {
      instance = this;
    }
  }

  /// At start-up, while the player's record loads: the stored balance, or the settings' first coins.
  void InitCoins();
  /// The balance of "christmas"; any other festival keeps none.
  int GetCoin(std::string_view festivalName) const;
  /// Adds a signed count to the balance of "christmas", and stores it; drops it for any other festival.
  void SetCoins(std::string_view festivalName, int count);

  /// True for the current festival's chapter, and for a festival chapter in which the player owns furniture.
  bool IsFestivalChapterCanUse(int chapterId) const;

  /// Refreshes the festivals in force; open while one is current and the player has reached its level.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// A new day: the player has not entered the festival today.
  void ClearData() { SetClickedEnterToday(false); }
  /// No festival runs, or its coins already pay for what is left of its chapter. A won level drops festival coins
  /// only while this is false.
  bool CoinEnough() const;
  /// The current festival's name, under which a won level credits its coins; empty when none is current.
  std::string CurrentFestivalStr() const;
  /// A chapter of the festival type.
  bool IsFestivalChapter(int chapterId) const;
  bool IsActivitingFestivalChapter(int chapterId) const;
  /// The first festival in force whose chapter is the player's current one; empty when none is.
  std::string GetFestivalStr() const;
  /// What is left of the current festival, with the days once more than two are left when `showDay`; empty when
  /// none is current. Past its end it shows zero until the next detection ends it.
  std::string GetDeltaTime(bool showDay);

  /// The festivals in force, from the settings or a remote replacement, and the one that is current. A festival found
  /// current earlier in the run stays so when none matches any more.
  void RefreshSetting();
  int GetActivedFestivalChapterId() const;
  static int GetUnActivedFestivalChapterId() { return 0; }
  static bool clickedEnterToday();
  static void SetClickedEnterToday(bool clicked);

  static inline std::vector<FestivalSetting> settings;
  std::optional<FestivalSetting> CurrentFestivalSetting;
  DateTime endTime;

 private:
  static std::vector<FestivalSetting> SettingsInForce();
  bool m_isActive = false;
  bool m_refreshed = false;
};

}  // namespace lh
