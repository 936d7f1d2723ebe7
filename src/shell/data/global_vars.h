#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "platform/core/ref.h"
#include "shell/settings/stage_to_room.h"
#include "shop/ads/ad_parameters.h"

namespace lh {

class AdsAdapter;
class Camera;
class Node;
class StageData;

/// What the whole game shares: the scene's roots and cameras, the stage in play, how much content is released, the
/// clocks, and the small rules for play time, prompts and A/B tests.
class GlobalVars {
 public:
  /// The design resolution.
  static constexpr float GameWidth = 1920;
  static constexpr float GameHeight = 1080;

  // The clocks.

  /// The device's local time.
  static DateTime TimeNow();
  static DateTime TimeUtcNow();
  /// UTC as the cloud has it. Only for after the cloud login has made a user.
  static DateTime ServerTime();

  // The release schedule.

  /// The date itself when it is a Friday; the time of day is kept.
  static DateTime GetNextFridayDate(DateTime date);
  /// Content is released every other Friday, counted from the first Friday on or after `firstDate`.
  static DateTime GetNextUpgradeDate(DateTime firstDate);
  /// Chooses `CurrentStageToRoomConfig`. A clock that was set back takes no content away again.
  static void InitStageToRoomConfig();
  /// The highest stage count that was ever in force here.
  static int LastMaxStageNum();
  static void SetLastMaxStageNum(int stageNum);

  // Show one of the two scene roots, and hide the other.

  static void EnterToMap();
  static void EnterToGame();

  /// The level state is the current one.
  static bool IsInLevel();

  // Ads.

  /// Replaces `AdsPlatform`, and returns it.
  static AdParameters& SetAdParameters(AdPlatform platform, std::string_view appid, std::string_view appkey);
  static void InitAdsAdapter();

  // Today's play time.

  static constexpr std::string_view kTotalPlayTimeKey = "TotalPlayTime";
  static constexpr std::string_view kLogPlayTimeTagKey = "LogPlayTimeTag";

  /// Counts from now on, and drops the time since the last stamp.
  static void RefreshCheckPlayTime();
  /// Adds the time since the last stamp, and stamps again.
  static void RefreshPlayTime();
  /// Reports each milestone that was reached and not yet reported.
  static void TryLogPlayTimeEvent();

  // Prompts. A `Detect` call decides; the others tell what it decided.

  static void DetectPopRateUs();
  static bool NeedPopRateUsFirst() { return m_needPopRateUsFirst; }
  static bool NeedPopRateUsSecond() { return m_needPopRateUsSecond; }
  static bool PopRateUsByLevel() { return m_popRateUsByLevel; }
  static void DetectAddStepGift();
  static bool CanBuyAddStepGift() { return m_canBuyAddStepGift; }

  /// How often this version was opened. Setting it stores it.
  static int VersionOpenTimes() { return m_versionOpenTimes; }
  static void SetVersionOpenTimes(int times);

  // A/B tests, by edition and remote flag.

  static bool IsBlockBUser();
  static bool LongerBuildTime();
  static bool IsNewSoundBUser();
  static bool IsShopBUser();
  static bool SubscribeRewardBUser();
  static bool IsActivityBUser();
  static bool SettingSailAlwaysOpen();
  static bool NotRoomABTestUser();
  static bool IsRemoteConfirmRoomAB();
  static bool IsRoomBUser() { return false; }
  static bool IsUseUILoginB() { return false; }
  static bool IsIOSPlatform() { return false; }

  static std::string GetDeviceId();
  /// "1.2.3" gives 10203, and a text with an empty part 0.
  static int TranslateVersionNum(std::string_view versionStr);

  // Set by the boot state.
  static inline Ref<Node> sceneRoot;
  static inline Ref<Node> matchRoot;
  static inline Ref<Camera> cameraGame;
  static inline Ref<Camera> cameraMap;
  static inline Ref<Camera> cameraUI;

  static inline std::shared_ptr<AdsAdapter> Ads;
  /// `Ads` has been started.
  static inline bool InitAds = false;
  static inline AdParameters AdsPlatform;
  /// The advertising identifier, where the platform gives one; this one gives none.
  static inline std::string IDFA;

  /// The stage in play, or the next to play.
  static inline int CurStageNum = 1;
  static inline std::shared_ptr<StageData> CurStageData;
  static inline int CurStageDimension = 1;
  /// The stages, chapters and rooms that are released.
  static inline StageToRoom CurrentStageToRoomConfig;
  /// For developers: a win does not advance `CurStageNum`.
  static inline bool LockStage = false;
  /// Gems spent in the current level.
  static inline int MoneyUseInGame = 0;

  /// The coins for signing in with a social account.
  static inline int GiveFacebookGold = 100;
  /// Where the current purchase was started.
  static inline std::string PurchaseSource;

 private:
  static inline bool m_needPopRateUsFirst = false;
  static inline bool m_needPopRateUsSecond = false;
  static inline bool m_popRateUsByLevel = false;
  static inline bool m_canBuyAddStepGift = false;
  static inline int m_versionOpenTimes = 0;
};

}  // namespace lh
