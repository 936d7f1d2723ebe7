#include "teams/team_records.h"

#include <fmt/format.h>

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

std::optional<JoinMessageState> TeamMessage::JoinState() const {
  return ParseEnum<JoinMessageState>(content());
}

void TeamMessage::SetJoinState(JoinMessageState state) {
  SetContent(EnumName(state));
}

void LogRecordsLeft(const char* what, size_t received, size_t taken) {
  Log::Warning(fmt::format("Team: an answer held {} {}; {} of them are taken, the rest left", received, what, taken));
}

std::shared_ptr<CloudBucket> TeamBucket(const char* table) {
  return std::make_shared<CloudBucket>(table, BucketScope::Application);
}

}  // namespace lh
