#pragma once

#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/services/event_values.h"

namespace lh {

struct PurchaseOrder;

/// Reports the player's profile and a fixed set of events to the profile analytics service, at once and without a
/// queue. The service is started only while its switch is on, in English, and on a device that has never run in develop
/// mode; otherwise it drops the calls. Its key and address are the settings "profile.key" and "profile.server".
class ZuvazOzezadezAnalytics final : public Tracked {
 public:
  static inline Ref<ZuvazOzezadezAnalytics> instance;

  ZuvazOzezadezAnalytics();

  static void AddOnLoadAFInstallDataListener();
  /// Once the boot has loaded everything.
  static void OnLogin();

  static bool HasOpenDev();
  /// Marks the device as a developer's, for good.
  static void OnOpenDev();

  static void UserSet(const EventValues& properties);
  static void UserSetOnce(const EventValues& properties);
  static void Track(const std::string& eventName, const EventValues& properties = {});
  /// What goes with every event.
  static EventValues GetDynamicSuperProperties();

  // The profile.

  static void SetUser_first_pay_time(const std::string& time) { UserSetOnce({{"first_pay_time", time}}); }
  static void SetUser_last_pay_time(const std::string& time) { UserSet({{"last_pay_time", time}}); }
  static void SetUser_total_pay(float amount) { UserSet({{"total_pay", amount}}); }
  static void SetUser_User_source(const std::string& source) { UserSet({{"User_source_media", source}}); }
  static void SetUser_User_source_campaign(const std::string& name) { UserSet({{"User_source_campaign", name}}); }
  static void SetUser_power();
  static void SetUser_coins();
  static void SetUser_diamond();
  static void SetUser_device_id(const std::string& id) { UserSet({{"device_id", id}}); }
  static void SetUser_client_version(const std::string& version) { UserSet({{"client_version", version}}); }
  static void SetUser_player_name(std::string_view name) { UserSet({{"player_name", std::string(name)}}); }
  static void SetUser_register_time();
  /// The service keeps the first one.
  static void SetUser_first_login(const std::string& time);
  static void SetUser_last_login(const std::string& time) { UserSet({{"last_login", time}}); }
  static void SetUser_series_login();
  static void SetUser_total_login();
  static void SetUser_WatchAdTimes();
  static void SetUser_register_version(const std::string& version) { UserSet({{"register_version", version}}); }
  static void SetUser_add_step_times(int count) { UserSet({{"add_step_times", count}}); }
  static void SetUser_curr_level(int stage) { UserSet({{"curr_level", stage}}); }
  static void SetUser_total_get_coins(int coins) { UserSet({{"total_get_coins", coins}}); }
  static void SetUser_total_get_diamond(int gems) { UserSet({{"total_get_diamond", gems}}); }
  static void SetUser_data_ver(int version) { UserSet({{"data_ver", version}}); }
  static void SetUser_player_id(const std::string& id) { UserSet({{"player_id", id}}); }
  static void SetUser_player_uid(const std::string& uid) { UserSet({{"player_uid", uid}}); }
  static void SetUser_AB(int group) { UserSet({{"AB", group}}); }

  // Events.

  /// Sends nothing: it ties what follows to the cloud account.
  static void Track_first_check_id(const std::string& uid);
  static void Track_ads_reward(const std::string& logicPoint) { Track("ads_reward", {{"ads_type", logicPoint}}); }
  static void Track_Purchase(const std::string& goodsId, bool isFirst, float amount, const std::string& currency);
  static void Track_register() { Track("register"); }
  static void Track_login(const std::string& time, bool isFirst);
  static void Track_logout();
  static void Track_stage_start(int stage, int tries);
  static void Track_stage_failed(int stage, int tries);
  static void Track_stage_win(int stage, int tries, bool addedSteps, int preRewardLevel, int leftSteps);
  static void Track_add_step(int gems, bool usedItem);
  static void Track_decor_room(int coins) { Track("decor_room", {{"use_coins_num", coins}}); }
  static void Track_Unlock_room(int chapter, int room);
  static void Track_bp_progress(const std::string& type, int progress);
  static void Track_resource_change(std::string_view resource, std::string_view reason, std::string_view changeType,
                                    int amount, int balance);
  static void Track_outof_heart(const std::string& type) { Track("outof_heart", {{"type", type}}); }

  /// 10203 gives "1.2.3".
  static std::string ConvertToVersionString(int version);
  /// For the log.
  static std::string ParseStr(const EventValues& properties);

 private:
  void InitSDK();
  void OnBuyAnalytics(const PurchaseOrder& order, const std::string& receipt);
  void OnGamePause();
  static void OnLoadAFInstallData(const std::string& mediaSource, const std::string& campaign,
                                  const std::string& campaignId);
  static void SetLoginProfile(const std::string& time);
  static void SetProgressProfile();
  static void SetBalances();
};

}  // namespace lh
