#include "server/cloud_call.h"

#include "contract/team_tables.h"
#include "server/team_rules.h"
#include "server/team_world.h"

namespace lh {

using namespace cloud_call;

bool CloudService::Call::TeamRulesAllow(const Bucket& bucket, TeamAccess::Kind kind, const JsonObject* stored,
                                        const JsonObject* sent) {
  const TeamAccess access{.kind = kind,
                          .table = bucket.name,
                          .callerId = m_user_id,
                          .callerLoginName = CallersLoginName(),
                          .stored = stored,
                          .sent = sent};
  return m_service.m_team_rules->Allows(access);
}

void CloudService::Call::SettleLivesCount(const Bucket& bucket, const JsonObject& stored, const JsonObject& sent,
                                          JsonObject& record) {
  m_service.m_team_rules->SettleLivesCount({.kind = TeamAccess::Kind::Change,
                                            .table = bucket.name,
                                            .callerId = m_user_id,
                                            .callerLoginName = CallersLoginName(),
                                            .stored = &stored,
                                            .sent = &sent},
                                           record);
}

bool CloudService::Call::IsGivenAgain(const Bucket& bucket, const JsonObject& sent) {
  return m_service.m_team_rules->IsGivenAgain({.kind = TeamAccess::Kind::Create,
                                               .table = bucket.name,
                                               .callerId = m_user_id,
                                               .callerLoginName = CallersLoginName(),
                                               .sent = &sent});
}

const std::string& CloudService::Call::CallersLoginName() {
  if (!m_login_name) {
    const std::optional<StoredUser> user = m_service.m_store->UserById(m_user_id);
    m_login_name = user ? user->login_name : "";
  }
  return *m_login_name;
}

std::optional<std::string> CloudService::Call::TeamConflict(const Bucket& bucket, const JsonObject& sent) {
  switch (m_service.m_team_rules->ConflictOf({.kind = TeamAccess::Kind::Create,
                                              .table = bucket.name,
                                              .callerId = m_user_id,
                                              .callerLoginName = CallersLoginName(),
                                              .sent = &sent})) {
    case TeamRules::Conflict::None:
      return std::nullopt;
    case TeamRules::Conflict::TeamFull:
      return "the team is full";
    case TeamRules::Conflict::InATeam:
      return "the player belongs to a team already";
  }
  return std::nullopt;
}

void CloudService::Call::RunTeamWorld() {
  const int64_t now = NowMilliseconds();
  TeamWorld& world = *m_service.m_team_world;
  if (!world.HasDueActions(now)) {
    return;
  }
  // One round at a time; a request that finds another running reads the tables as they stand rather than wait for
  // it. The world fills them first, which every request waits for.
  std::unique_lock round(m_service.m_world_round, std::defer_lock);
  if (!world.IsLoaded()) {
    round.lock();
    world.LoadOnce(now, [this] { return WritersTurn(); });
  }
  // Served, the rounds run beside the requests, and this one reads the tables as they stand.
  if (m_is_served) {
    m_service.m_team_rounds->Wake();
    return;
  }
  if (!round.owns_lock() && !round.try_lock()) {
    return;
  }
  // In the game's own process no other request waits, and the game's clock may have moved on by hours: everything
  // due runs before the answer, as the game expects of its backend.
  world.RunDueActions(now, [this] { return WritersTurn(); });
}

void CloudService::Call::SettleTeamOf(const JsonObject& member, std::string_view leaver) {
  m_service.m_team_rules->SettleTeam(MemberOr<std::string>(member, team_tables::kTeamId), NowMilliseconds(), leaver);
}

}  // namespace lh
