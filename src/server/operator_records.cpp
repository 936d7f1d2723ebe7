/*
 * Supplies the operators' records, either two built in or those of a JSON file. Both ways end in
 * the same form: a bucket, the record as JSON text, and a body kept apart from it. The built-in
 * game information splits its content between the two, with the version in the JSON and the longer
 * lists packed into the body.
 */
#include "server/operator_records.h"

#include <stdexcept>

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/net/http.h"

namespace lh {
namespace {

/// The build that the shipped content names; its version entry is the one the game finds.
constexpr int kShippedBuild = 50008;
constexpr int kOlderBuild = 40001;
constexpr const char* kBodyKey = "_body";

enum class RewardGives { Gold, Heart, Prop, JumpStage, Coins };

// The reward's number is its place in `RewardGives`, from `Gold` as 0 to `Coins` as 4, so
// reordering that enum changes the records.
JsonObject RewardCode(std::string_view code, RewardGives gives, std::string_view value, int build = kShippedBuild) {
  return JsonObject{{"RewardCode", code},
                    {"Name", code},
                    {"CodeType", 0},
                    {"RewardType", static_cast<int>(gives)},
                    {"Value1", value},
                    {"Value2", ""},
                    {"StartTime", "2026-01-01T00:00:00Z"},
                    {"EndTime", "2036-01-01T00:00:00Z"},
                    {"UserIds", JsonArray{}},
                    {"UseVersion", build}};
}

JsonArray RewardCodes() {
  JsonObject first_account_only = RewardCode("HALLLAMP", RewardGives::Gold, "50");
  first_account_only["UserIds"] = JsonArray{"0"};
  return JsonArray{RewardCode("HALLGOLD", RewardGives::Gold, "100"),
                   RewardCode("HALLHART", RewardGives::Heart, ""),
                   RewardCode("HALLTOOL", RewardGives::Prop, "0|2,3|1"),
                   RewardCode("HALLJUMP", RewardGives::JumpStage, "10"),
                   RewardCode("HALLCOIN", RewardGives::Coins, "500"),
                   RewardCode("HALLPAST", RewardGives::Gold, "100", kOlderBuild),
                   std::move(first_account_only)};
}

OperatorRecord GameInformation() {
  const JsonObject version{{"LowVersion", kShippedBuild},
                           {"LatestVersion", kShippedBuild},
                           {"UpdateContent", "Lumenhall is up to date."},
                           {"DownLoadUrl", ""},
                           {"VersionChannel", ""},
                           {"Ban", 0},
                           {"ForceUpdate", 0}};
  const JsonObject lists{{"Notices", JsonArray{}},
                         {"RollBacks", JsonArray{}},
                         {"RewardCodes", RewardCodes()},
                         {"UserPrices", JsonArray{}}};
  // The lists are zipped and then turned into Base64, since zipped bytes are no text that a string
  // field of JSON could carry.
  return {.bucket = "GameInfoBucket",
          .json = WriteJson(JsonObject{{"NewGameVersion", JsonArray{version}}}),
          .body = ToBase64(Gzip(WriteJson(lists)))};
}

/// The backend fills in the key and the token.
OperatorRecord FileServer() {
  return {.bucket = "FileServerBucket", .json = WriteJson(JsonObject{{"Url", Http::kServerAddress}}), .body = ""};
}

std::vector<OperatorRecord> ReadRecordsFile(const std::filesystem::path& file) {
  // A file that cannot be read ends in the same error as one that holds no JSON object.
  const std::optional<Json> json = TryParseJson(lh::ReadFile(file).value_or(""));
  if (!json || !json->is_object()) {
    throw std::runtime_error("the operator records are no JSON object: " + file.string());
  }
  std::vector<OperatorRecord> records;
  for (const auto& [bucket, list] : json->get_object()) {
    if (!list.is_array()) {
      throw std::runtime_error("the operator records of a bucket are no list: " + file.string());
    }
    // One bad entry fails the whole file, so a caller never gets part of the records.
    for (const Json& entry : list.get_array()) {
      if (!entry.is_object()) {
        throw std::runtime_error("an operator record is no object: " + file.string());
      }
      JsonObject record = entry.get_object();
      // The body leaves the record before the rest is written out: {"A": [{"X": 1, "_body": "t"}]}
      // gives bucket A, JSON {"X":1} and body "t". The text is taken as it stands, neither zipped
      // nor encoded here, unlike the built-in one.
      const std::string body = MemberOr<std::string>(record, kBodyKey);
      record.erase(kBodyKey);
      records.push_back({.bucket = bucket, .json = WriteJson(record), .body = body});
    }
  }
  return records;
}

}  // namespace

// A file replaces both built-in records and is not merged with them, so one that lists no
// "FileServerBucket" gives no file server.
std::vector<OperatorRecord> ReadOperatorRecords(const std::filesystem::path& file) {
  if (!file.empty()) {
    return ReadRecordsFile(file);
  }
  return {GameInformation(), FileServer()};
}

}  // namespace lh
