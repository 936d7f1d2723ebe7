/*
 * Answers the requests that read, change and delete accounts. A path segment is resolved to a
 * stored account, which is then shown in full to its owner or cut down for anyone else. Writes
 * take the writers' turn, read the account again under it and commit the account together with its
 * team data in one transaction. Personal messages that follow a changed or deleted login name are
 * moved afterwards in small batches, and the request is answered only once that move is no longer
 * pending.
 */
#include "server/cloud_call.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "platform/device/settings.h"
#include "server/team_rules.h"
#include "server/team_world.h"

namespace lh {

using namespace cloud_call;

JsonObject CloudService::Call::UserView(const StoredUser& user, bool as_owner) const {
  JsonObject keys = ParseStoredObject(user.keys_json);
  JsonObject view;
  if (m_scheme == Scheme::Kii) {
    view["userID"] = user.id;
    view["emailAddress"] = fmt::format("{}@{}", user.number, Settings::Get("cloud.mail_domain"));
  } else {
    view["_id"] = user.id;
    view["numid"] = user.number;
  }
  // Others get the account's identifiers and these two keys if stored; the login name and the
  // remaining custom keys stay with the owner.
  if (!as_owner) {
    for (const char* key : {"DisplayName", "HeadUrl"}) {
      if (const Json* value = Find(keys, key)) {
        view[key] = *value;
      }
    }
    return view;
  }
  view["loginName"] = user.login_name;
  MergeCustomKeys(view, keys, {});
  return view;
}

JsonObject CloudService::Call::TimedUserView(const StoredUser& user) const {
  JsonObject view = UserView(user, true);
  if (m_scheme == Scheme::Torvinex) {
    view["_time"] = IsoTimeNow();
  }
  return view;
}

// The result may be any account, so callers compare its id with the caller's before they show or
// change private data.
std::optional<StoredUser> CloudService::Call::FindUser(const std::string& segment) {
  constexpr std::string_view kLoginName = "LOGIN_NAME:";
  constexpr std::string_view kNumber = "EMAIL:";
  CloudTables& store = *m_service.m_store;
  if (segment == "me") {
    return store.UserById(m_user_id);
  }
  if (segment.starts_with(kLoginName)) {
    return store.UserByLoginName(segment.substr(kLoginName.size()));
  }
  if (!segment.starts_with(kNumber)) {
    return store.UserById(segment);
  }
  const std::string_view number = std::string_view(segment).substr(kNumber.size());
  // Without an '@', find gives npos and the whole text is parsed. "EMAIL:42@" plus the mail domain
  // gives 42, the reverse of the address that UserView builds.
  const std::optional<int64_t> parsed = ParseNumber(number.substr(0, number.find('@')));
  const std::optional<StoredUser> user = parsed ? store.UserByNumber(*parsed) : std::nullopt;
  // Under Kii the part after the '@' must equal the mail domain; with no '@', npos + 1 wraps to 0
  // and the whole text is compared instead. Torvinex takes the number whatever follows it.
  const bool is_own_domain =
      m_scheme == Scheme::Torvinex || number.substr(number.find('@') + 1) == Settings::Get("cloud.mail_domain");
  return is_own_domain ? user : std::nullopt;
}

HttpResponse CloudService::Call::Users(std::span<const std::string> rest) {
  const HttpMethod method = m_request.http.method;
  if (rest.size() != 1) {
    return NotFound();
  }
  // Deletion is reached through "me" alone; a DELETE that names an account by id or login name
  // ends in NotFound.
  if (rest[0] == "me" && method == HttpMethod::Delete) {
    DeleteAccount(m_user_id);
    return NoContent();
  }
  if (method == HttpMethod::Get) {
    return ReadUser(rest[0]);
  }
  return method == HttpMethod::Post ? UpdateUser(rest[0]) : NotFound();
}

HttpResponse CloudService::Call::ReadUser(const std::string& segment) {
  const std::optional<StoredUser> user = FindUser(segment);
  if (!user) {
    return NotFound();
  }
  const bool is_own = IsCallersAccount(user->id);
  return JsonAnswer(segment == "me" ? TimedUserView(*user) : UserView(*user, is_own));
}

HttpResponse CloudService::Call::UpdateUser(const std::string& segment) {
  std::optional<StoredUser> user = FindUser(segment);
  if (!user) {
    return NotFound();
  }
  if (!IsCallersAccount(user->id)) {
    return Forbidden();
  }
  const JsonObject body = BodyObject("the body");
  std::unique_lock turn = WritersTurn();
  // Another writer may have changed or deleted the account before the turn was gained. It is read
  // again by id, not by segment, because a login name could belong to someone else by now.
  user = m_service.m_store->UserById(user->id);
  if (!user) {
    return NotFound();
  }
  JsonObject keys = ParseStoredObject(user->keys_json);
  MergeCustomKeys(keys, body, kSystemUserKeys);
  user->keys_json = StorableText(keys);
  const std::string old_name = user->login_name;
  if (const Json* login_name = Find(body, "loginName"); login_name && login_name->is_string()) {
    if (login_name->get_string().empty()) {
      return BadRequest("an account needs a login name");
    }
    if (TeamWorld::IsStandIn(login_name->get_string())) {
      return Conflict("another account holds that login name");
    }
    user->login_name = login_name->get_string();
  }
  // The new name and the messages that follow it, or neither.
  CloudTables::Transaction transaction(*m_service.m_store);
  // Returning here leaves the transaction uncommitted, so the merged keys are dropped along with
  // the refused name.
  if (!m_service.m_store->UpdateUser(*user)) {
    return Conflict("another account holds that login name");
  }
  const bool is_renamed = user->login_name != old_name;
  if (is_renamed) {
    m_service.m_team_rules->Renamed(user->id, old_name, user->login_name);
  }
  transaction.Commit();
  if (is_renamed) {
    // Read while the turn is still held, so that no later writer's move is taken for this one. The
    // turn is then released because CarryOutNameMove takes it anew for each batch.
    const int64_t move = m_service.m_store->LastNameMove();
    turn.unlock();
    CarryOutNameMove(move);
  }
  return JsonAnswer(UserView(*user, true));
}

void CloudService::Call::DeleteAccount(const std::string& id) {
  int64_t move = 0;
  {
    const std::unique_lock turn = WritersTurn();
    // Read before the deletion, since the team rules need the login name after the row is gone.
    const std::optional<StoredUser> user = m_service.m_store->UserById(id);
    if (!user) {
      return;
    }
    // With an empty bucket name this is the prefix that DeleteUser matches the account's own
    // buckets by.
    const std::string own_scope = Bucket{.name = "", .is_user_scope = true}.StoredName(id);
    // Whole or not at all: a kill leaves no account without its records, nor a team counted with its memberships. The
    // messages addressed to it are read as gone from then on.
    CloudTables::Transaction transaction(*m_service.m_store);
    m_service.m_store->DeleteUser(id, {kShareBucket, kFileBucket}, own_scope);
    m_service.m_team_rules->DeleteAccount(id, user->login_name, NowMilliseconds());
    transaction.Commit();
    move = m_service.m_store->LastNameMove();
  }
  CarryOutNameMove(move);
}

// Call it without holding the writers' turn. A move that isn't pending, such as one already
// finished, returns at the first check.
void CloudService::Call::CarryOutNameMove(int64_t move) {
  CloudTables& store = *m_service.m_store;
  for (int turns = 1;; ++turns) {
    const auto start = std::chrono::steady_clock::now();
    {
      const std::unique_lock turn = WritersTurn();
      if (!store.IsNameMovePending(move)) {
        return;
      }
      // An earlier pending move of the same names goes first, so a batch may not advance this move
      // at all; the loop therefore asks whether it is pending rather than counting batches.
      store.MoveSomeMessages(kMessagesMovedATurn, move);
    }
    // Done after the turn is released, so other writers can go on during the copy.
    if (turns % kTurnsBetweenCopies == 0) {
      store.CopyTheLogBack();
    }
    // As long again between the turns: a move holds the writer half the time at most, however others wait for it.
    std::this_thread::sleep_for(std::chrono::steady_clock::now() - start);
  }
}

}  // namespace lh
