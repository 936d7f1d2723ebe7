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
/// its dates, by the device's clock; only the one named "christmas" keeps a balance, `LocalUser::ChristmasCoin`.
class FestivalManager : public Tracked {
 public:
  static inline Ref<FestivalManager> instance;

  FestivalManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the festival balances. `SetCoins` adds its signed count.
  void InitCoins() {}
  int GetCoin(std::string_view /*festivalName*/) const { return 0; }
  void SetCoins(std::string_view /*festivalName*/, int /*count*/) {}

  // TODO(events): true for the running festival's chapter, and for one in which the player owns furniture.
  bool IsFestivalChapterCanUse(int /*chapterId*/) const { return false; }

  // TODO(events): the gate, and beginning a new day.
  void DetectActive() {}
  void ClearData() {}
  /// No festival runs, or its coins already pay for what is left of its chapter.
  // TODO(events): the running festival and its chapter.
  bool CoinEnough() const { return true; }
  std::string CurrentFestivalStr() const { return {}; }
  // TODO(events): whether a festival runs, and the festival of a chapter.
  bool IsActive() const { return false; }
  /// A chapter of the festival type.
  bool IsFestivalChapter(int chapterId) const;
  // TODO(events): the chapter of the running festival.
  bool IsActivitingFestivalChapter(int /*chapterId*/) const { return false; }
  std::string GetFestivalStr() const { return {}; }
  std::string GetDeltaTime(bool /*showDay*/) const { return {}; }

  // TODO(events): the festivals in force, from the settings or a remote replacement, and the one that is current.
  void RefreshSetting();
  int GetActivedFestivalChapterId() const;
  static int GetUnActivedFestivalChapterId() { return 0; }
  static bool clickedEnterToday();
  static void SetClickedEnterToday(bool clicked);

  static inline std::vector<FestivalSetting> settings;
  std::optional<FestivalSetting> CurrentFestivalSetting;
  DateTime endTime;
};

}  // namespace lh
