#include "teams/team_records.h"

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

std::shared_ptr<CloudBucket> TeamBucket(const char* table) {
  return std::make_shared<CloudBucket>(table, BucketScope::Application);
}

}  // namespace lh
