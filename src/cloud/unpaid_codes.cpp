#include "cloud/unpaid_codes.h"

#include <algorithm>
#include <string_view>

#include "platform/core/log.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "RewardCodesUnpaid";

bool IsOf(const UnpaidCodes::Entry& entry, const std::string& user, const std::string& code) {
  return entry.User == user && entry.Code == code;
}

}  // namespace

void UnpaidCodes::Add(const std::string& user, const std::string& code, const CloudReward& reward) {
  std::vector<Entry> entries = Load();
  std::erase_if(entries, [&](const Entry& entry) { return IsOf(entry, user, code); });
  entries.push_back({.User = user, .Code = code, .Reward = reward});
  Store(entries);
}

void UnpaidCodes::Remove(const std::string& user, const std::string& code) {
  std::vector<Entry> entries = Load();
  if (std::erase_if(entries, [&](const Entry& entry) { return IsOf(entry, user, code); }) > 0) {
    Store(entries);
  }
}

std::vector<UnpaidCodes::Entry> UnpaidCodes::Of(const std::string& user) {
  std::vector<Entry> entries = Load();
  std::erase_if(entries, [&](const Entry& entry) { return entry.User != user; });
  return entries;
}

std::vector<UnpaidCodes::Entry> UnpaidCodes::Load() {
  const std::string text = DB::GetString(kStoreKey);
  if (text.empty()) {
    return {};
  }
  std::optional<std::vector<Entry>> entries = TryFromJsonText<std::vector<Entry>>(text);
  if (!entries) {
    Log::Warning("Cloud: the list of reward codes not paid yet does not read, and is forgotten");
    return {};
  }
  return std::move(*entries);
}

void UnpaidCodes::Store(const std::vector<Entry>& entries) {
  if (entries.empty()) {
    DB::DeleteKey(kStoreKey);
  } else {
    DB::SetString(kStoreKey, ToJsonText(entries));
  }
}

}  // namespace lh
