#pragma once

#include <cstdint>
#include <string>

#include "cloud/rest/cloud_object.h"
#include "platform/core/date_time.h"

namespace lh {

/// The value of "DataType" that each kind of shared record presets.
enum class ShareDataType : int32_t { UseCode = 3, BackUp = 4, Invite = 5, PublicData = 6, Friends = 7 };

/// The small records that an account keeps beside its save, in the shared bucket "GameUserShareData": the backend
/// stamps each with its maker's id ("_owner"), and only that account may read or change it. A record's kind is the
/// integer key "DataType"; its values are the keys "Value1" to "Value4", which each kind names below. Properties change
/// the local copy only: a record reaches the backend when it is saved. A record read from the backend keeps every key
/// it came with, those that no property names too.
class CloudShareRecord : public CloudObject {
 public:
  static constexpr const char* kBucket = "GameUserShareData";
  static constexpr const char* kDataType = "DataType";

 protected:
  CloudShareRecord() = default;
  explicit CloudShareRecord(ShareDataType kind) { Set(kDataType, static_cast<int32_t>(kind)); }

  /// "Value1" for 1.
  static std::string ValueKey(int index);
  template <class T>
  T Value(int index) const {
    return Get<T>(ValueKey(index));
  }
  template <class T>
  void SetValue(int index, const T& value) {
    Set(ValueKey(index), value);
  }
};

/// The mark that this account has redeemed a reward code, so that it cannot redeem it again.
class CloudUserUseCode : public CloudShareRecord {
 public:
  CloudUserUseCode() : CloudShareRecord(ShareDataType::UseCode) {}

  /// Spelled as the records have always spelled it.
  std::string RewordCode() const { return Value<std::string>(1); }
  void SetRewordCode(const std::string& code) { SetValue(1, code); }
  /// The earliest date when it was never set.
  DateTime UseDate() const { return Value<DateTime>(2); }
  void SetUseDate(DateTime date) { SetValue(2, date); }
};

class CloudBackUpData : public CloudShareRecord {
 public:
  CloudBackUpData() : CloudShareRecord(ShareDataType::BackUp) {}

  int32_t DataVersion() const { return Value<int32_t>(1); }
  void SetDataVersion(int32_t version) { SetValue(1, version); }
  std::string Data() const { return Value<std::string>(2); }
  void SetData(const std::string& data) { SetValue(2, data); }
  std::string FinishedRollBack() const { return Value<std::string>(3); }
  void SetFinishedRollBack(const std::string& rollBack) { SetValue(3, rollBack); }
};

class CloudInviteData : public CloudShareRecord {
 public:
  CloudInviteData() : CloudShareRecord(ShareDataType::Invite) {}

  std::string PlatformUserId() const { return Value<std::string>(1); }
  void SetPlatformUserId(const std::string& id) { SetValue(1, id); }
  int32_t Platform() const { return Value<int32_t>(2); }
  void SetPlatform(int32_t platform) { SetValue(2, platform); }
};

/// What other players may know of this one.
class CloudUserPublicData : public CloudShareRecord {
 public:
  CloudUserPublicData() : CloudShareRecord(ShareDataType::PublicData) {}

  int32_t Sentiment() const { return Value<int32_t>(1); }
  void SetSentiment(int32_t sentiment) { SetValue(1, sentiment); }
  int32_t SentimentChance() const { return Value<int32_t>(2); }
  void SetSentimentChance(int32_t chance) { SetValue(2, chance); }
};

class CloudFriends : public CloudShareRecord {
 public:
  CloudFriends() : CloudShareRecord(ShareDataType::Friends) {}

  /// Held here only: a save does not send it.
  std::string Friends;
};

/// A room of the champion league; it has no kind of its own.
class CloudChampionRoom : public CloudShareRecord {
 public:
  std::string RoomID() const { return Value<std::string>(1); }
  void SetRoomID(const std::string& id) { SetValue(1, id); }
  std::string Version() const { return Value<std::string>(2); }
  void SetVersion(const std::string& version) { SetValue(2, version); }
  int32_t UserCount() const { return Value<int32_t>(3); }
  void SetUserCount(int32_t count) { SetValue(3, count); }
};

/// A player of a champion league room; it has no kind of its own.
class CloudChampionUser : public CloudShareRecord {
 public:
  std::string RoomID() const { return Value<std::string>(1); }
  void SetRoomID(const std::string& id) { SetValue(1, id); }
  int32_t CupCount() const { return Value<int32_t>(2); }
  void SetCupCount(int32_t count) { SetValue(2, count); }
  std::string Nickname() const { return Value<std::string>(3); }
  void SetNickname(const std::string& name) { SetValue(3, name); }
  std::string HeadUrl() const { return Value<std::string>(4); }
  void SetHeadUrl(const std::string& url) { SetValue(4, url); }
};

}  // namespace lh
