#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cloud/rest/cloud_config.h"
#include "cloud/rest/cloud_request.h"
#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/event.h"
#include "platform/core/json_fwd.h"

namespace lh {

class CloudBucket;

/// An account in the cloud, and the game's view of it: the backend's own fields and any number of custom keys, where
/// the cloud save lives. It registers, logs in by name and password or by a stored token, re-reads, updates and
/// deletes the account, and measures the server's clock at login. On our own server's kind it remembers what the
/// server last held, so that an update sends only the keys whose text differs. Hold it by `shared_ptr`: requests in
/// flight keep it.
///
/// The user id is "userID" on the Kii kind and "_id" on ours; the player's number is "emailAddress" (the number, "@",
/// the setting `cloud.mail_domain`) on the Kii kind and "numid" on ours.
class CloudUser : public std::enable_shared_from_this<CloudUser> {
 public:
  /// What an answer about the user, or a login's, may hold: four times the most that the backend keeps in one
  /// account's record. A longer one is refused unread, also of a write whose answer is not read.
  static constexpr uint64_t kMostAnswerBytes = 1 << 20;
  using UserCallback = Callback<void(std::shared_ptr<CloudUser>, const CloudRequestState&)>;
  using StateCallback = Callback<void(const CloudRequestState&)>;

  /// With the header values of the moment: the stored token, if any.
  CloudUser();
  ~CloudUser();

  /// In UTC, corrected by the offset measured at the last login.
  DateTime ServerTime() const;
  /// The build number that last wrote the save ("AppVer"); 0 when none has.
  int AppVer() const { return Get<int32_t>("AppVer"); }
  /// A field of the account in its text form (a number's digits, a text's characters); empty for one it lacks.
  std::string GetString(const std::string& key) const;

  /// Null when absent.
  const Json* Find(const std::string& key) const;
  void SetJson(const std::string& key, const Json& value);
  void Remove(const std::string& key);
  bool Has(const std::string& key) const;
  /// The default of T when absent, null or of a kind that does not convert. For int32_t, int64_t, float, std::string.
  template <class T>
  T Get(const std::string& key) const;

  /// Empty when absent.
  std::string UserId() const;
  void SetUserId(const std::string& id);
  /// The login name; empty when absent.
  std::string Account() const;
  void SetAccount(const std::string& name);
  /// Present only from being set for a registration or login until that login ends. A secret: never log it.
  std::string Passward() const;
  void SetPassword(const std::string& password);
  /// Empty when absent; "User" for "User0".
  std::string DisplayName() const;
  void SetDisplayName(const std::string& name);
  /// 0 when unknown.
  int64_t NumberId() const;
  void SetNumberId(int64_t number);
  /// "LoginTime", kept as month/day/year hours:minutes:seconds; the earliest date until known.
  DateTime LoginTime() const;
  void SetLoginTime(DateTime time);

  /// POST /api/apps/{app}/users with the whole user JSON. The answer is not read.
  void Register(StateCallback callback);
  /// POST /api/oauth2/token; takes the id and token, reads the file server, clears the custom keys, and reads the
  /// token's own record (GET .../users/me). An answer without "id" or "access_token", or naming another id than the
  /// one the user holds already, is `DataProcessingError`, and nothing of it is taken; so is a record of another id
  /// than the answer's, as a token of another account reads.
  void Login(UserCallback callback);
  /// GET /api/apps/{app}/users/me with the token the user was made with. An answer without the user id, or with
  /// another id or login name than the user knows already, is `DataProcessingError`.
  void LoginWithToken(UserCallback callback);
  /// Reads the user by its id, else by its number, else by its login name. An answer for another id or number than
  /// the one asked, or naming another login name than the user's, is `DataProcessingError`, and changes nothing.
  void Refresh(UserCallback callback);
  /// Sends what changed; `OnFieldsChange` then names each key sent. Nothing to send calls back at once, 200 and
  /// `InProgress`. Throws for a user without an id: only a logged-in user is updated.
  void Update(UserCallback callback);
  /// Calls back on success only.
  void Delete(Action callback);

  /// Removes the custom keys; `clearFull` those that outlive a login too ("JoinVersion"...).
  void ClearCustomerData(bool clearFull);
  /// Takes the keys as an answer of the server.
  void LoadFrom(const JsonObject& data);
  /// Shares the other's header values, and takes its keys.
  void LoadFrom(const CloudUser& other);
  std::shared_ptr<CloudBucket> CreateBucket(const std::string& name);
  std::string ToJson() const;
  /// An HTTP "Date" value in UTC; now, when it cannot be read.
  static DateTime GMT2Local(const std::string& text);

  std::shared_ptr<HeadParameters> HeadPars;
  Event<const std::string&> OnFieldsChange;

 private:
  /// Null when the request failed or its answer is no JSON object; the outcome then says which.
  using AnswerCallback = Callback<void(const JsonObject*, const HttpResponse&, CloudRequestState&)>;

  void Send(CloudRequest request, AnswerCallback onAnswer);
  /// Of a write whose answer is not read: held to what an answer about the user may hold all the same.
  static void SendUnread(CloudRequest request, RequestHelper::Completion onDone);
  void TakeLoginAnswer(JsonObject& answer, const HttpResponse& response, const UserCallback& callback);
  /// Reads the user's record at that address, held to the user as `Refresh` holds it.
  void ReadRecord(const std::string& url, UserCallback callback);
  /// Takes a token login's or a refresh's keys.
  void TakeUserAnswer(const JsonObject& answer);
  /// Measures the server's clock from the answer, taking "_time" out of it.
  void MeasureServerClock(JsonObject& answer, const HttpResponse& response);
  /// Empty when the user cannot be addressed.
  std::string RefreshUrl() const;
  std::string AppUrl(const std::string& path) const;
  bool KeepsServerCopy() const;
  /// The key of the user id on the kind spoken.
  const char* IdKey() const;
  /// The key of the player's number on the kind spoken.
  const char* NumberKey() const;
  /// The answer is a record of this user: of the id it knows, else of the number it knows, and of no other login name
  /// than the one it knows.
  bool IsRecordAsked(const JsonObject& answer) const;

  std::unique_ptr<JsonObject> m_userData;
  std::unique_ptr<JsonObject> m_serverData;
  TimeSpan m_serverTimeSpan;
  mutable DateTime m_loginTime;
};

}  // namespace lh
