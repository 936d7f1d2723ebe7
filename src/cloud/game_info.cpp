#include "cloud/game_info.h"

#include <stdexcept>
#include <string_view>

#include "cloud/rest/cloud_object.h"
#include "cloud/rest/cloud_object_body.h"
#include "framework/game_debug.h"
#include "framework/util/zip_helper.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
constexpr const char* kVersionKey = "NewGameVersion";

const Json* FindIgnoringCase(const JsonObject& object, std::string_view name) {
  for (const auto& [key, value] : object) {
    if (EqualsIgnoreCase(key, name)) {
      return &value;
    }
  }
  return nullptr;
}

/// The member names of T as it writes them.
template <class T>
const JsonObject& FieldsOf() {
  static const JsonObject fields = ParseJson(ToJsonText(T{})).as_object();
  return fields;
}

/// The entry with each member that T names, in whatever case, under T's own spelling; the others are dropped.
template <class T>
Json Respelled(const Json& entry) {
  const JsonObject* members = entry.if_object();
  if (!members) {
    throw JsonError("an entry of the game information is no object");
  }
  JsonObject respelled;
  for (const auto& [key, value] : *members) {
    for (const auto& field : FieldsOf<T>()) {
      if (EqualsIgnoreCase(key, field.key())) {
        respelled[field.key()] = value;
      }
    }
  }
  return respelled;
}

/// An absent or null list is empty. Throws `JsonError` for anything else that is no list of T.
template <class T>
std::vector<T> ReadEntries(const Json* list) {
  std::vector<T> entries;
  if (!list || list->is_null()) {
    return entries;
  }
  const JsonArray* items = list->if_array();
  if (!items) {
    throw JsonError("a list of the game information is no list");
  }
  for (const Json& item : *items) {
    ReadJson(Respelled<T>(item), entries.emplace_back());
  }
  return entries;
}

template <class T>
std::vector<T> ReadList(const JsonObject& body, std::string_view name) {
  return ReadEntries<T>(FindIgnoringCase(body, name));
}

/// The version list may be stored as the text of its JSON.
std::vector<GameVersion> ReadVersions(const Json* versions) {
  if (versions && versions->is_string()) {
    const Json parsed = ParseJson(std::string(versions->get_string()));
    return ReadEntries<GameVersion>(&parsed);
  }
  return ReadEntries<GameVersion>(versions);
}

}  // namespace

GameInfo::GameInfo(std::shared_ptr<CloudObject> data) : m_data(std::move(data)) {}

bool GameInfo::InitAsync() {
  Notices.clear();
  RollBacks.clear();
  RewardCodes.clear();
  Version.clear();
  if (!m_data) {
    return true;
  }
  try {
    Version = ReadVersions(m_data->Find(kVersionKey));
    return true;
  } catch (const JsonError& error) {
    GameDebug::LogError(kTag, std::string("The game information's versions cannot be read: ") + error.what());
    return false;
  }
}

void GameInfo::DownLoadBody(Action callback, Action onFailed) {
  if (!m_data) {
    onFailed();
    return;
  }
  m_data->Body()->DownLoadText([self = shared_from_this(), callback, onFailed](std::shared_ptr<CloudObject>,
                                                                               std::shared_ptr<std::string> text,
                                                                               const CloudRequestState& state) {
    const bool isRead = state.Result == WebRequestResult::Success && text && self->TakeBody(*text);
    (isRead ? callback : onFailed)();
  });
}

bool GameInfo::TakeBody(const std::string& text) {
  try {
    const std::string json = ZipHelper::GZipDecompressString(text);
    if (json.empty()) {
      return true;
    }
    const Json parsed = ParseJson(json);
    const JsonObject* body = parsed.if_object();
    if (!body) {
      throw JsonError("it is no object");
    }
    // Read whole before anything is replaced, so that a bad list leaves every list as it was.
    std::vector<CloudRollBack> rollBacks = ReadList<CloudRollBack>(*body, "RollBacks");
    std::vector<CloudReward> rewardCodes = ReadList<CloudReward>(*body, "RewardCodes");
    std::vector<NoticeItem> notices = ReadList<NoticeItem>(*body, "Notices");
    std::vector<UserPrice> userPrices = ReadList<UserPrice>(*body, "UserPrices");
    RollBacks = std::move(rollBacks);
    RewardCodes = std::move(rewardCodes);
    Notices = std::move(notices);
    UserPrices = std::move(userPrices);
    return true;
  } catch (const std::exception& error) {
    // The body's text is never logged: it holds every reward code.
    GameDebug::LogError(kTag, std::string("The game information's body cannot be read: ") + error.what() + ", length " +
                                  std::to_string(text.size()));
    return false;
  }
}

}  // namespace lh
