/*
 * Works out the typed meaning of a team message's content text and prepares query answers for the
 * team lists. Lives counts and join states are parsed from the content at each call, so there is
 * no cached value to keep in step with it.
 */
#include "teams/team_records.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"

namespace lh {

int32_t TeamMessage::GetLivesLimit() const {
  return LivesRequestText::Read(content()).limit;
}

int32_t TeamMessage::GetLives() const {
  return LivesRequestText::Read(content()).given;
}

void TeamMessage::AddLives() {
  LivesRequestText text = LivesRequestText::Read(content());
  ++text.given;
  SetContent(text.Write());
}

bool TeamMessage::IsOpenLivesRequest() const {
  return messageType() == TeamMessageType::RequestLives && GetLives() < GetLivesLimit();
}

std::optional<JoinMessageState> TeamMessage::JoinState() const {
  return ParseEnum<JoinMessageState>(content());
}

void TeamMessage::SetJoinState(JoinMessageState state) {
  SetContent(EnumName(state));
}

void LogRecordsLeft(const char* what, size_t received, size_t taken) {
  Log::Warning(fmt::format("Team: an answer held {} {}; {} of them are taken, the rest left", received, what, taken));
}

// For example, c@20, a@10, b@10 turns round to b, a, c, and putting back the run at 10 gives a, b,
// c.
CloudBucket::Objects OldestFirst(const CloudBucket::Objects& newestFirst) {
  const auto createdOf = [](const std::shared_ptr<CloudObject>& record) {
    // A null entry counts as made at 0, so it is kept and grouped rather than dropped.
    return record ? record->Get<int64_t>(team_tables::kCreated) : 0;
  };
  CloudBucket::Objects records(newestFirst.rbegin(), newestFirst.rend());
  // Turned round, the records of one millisecond stand backwards: each such run is put back.
  auto run = records.begin();
  while (run != records.end()) {
    const int64_t created = createdOf(*run);
    // The record at `run` matches its own time, so `end` lies past it and the loop advances.
    const auto end = std::find_if(run, records.end(), [&](const auto& each) { return createdOf(each) != created; });
    std::reverse(run, end);
    run = end;
  }
  return records;
}

std::shared_ptr<CloudBucket> TeamBucket(const char* table) {
  return std::make_shared<CloudBucket>(table, BucketScope::Application);
}

}  // namespace lh
