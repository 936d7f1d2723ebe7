#pragma once

#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lh {

class CloudTables;

/// What a caller asks of one record of a team table.
struct TeamAccess {
  enum class Kind { Read, Create, Change, Delete };

  Kind kind = Kind::Read;
  /// One of the four team tables.
  std::string_view table;
  /// The caller's account: its id, and its login name, which team records keep as "userId".
  std::string_view callerId;
  std::string_view callerLoginName;
  /// The record as stored; null for a creation.
  const JsonObject* stored = nullptr;
  /// The keys sent; null for a read or a deletion.
  const JsonObject* sent = nullptr;
};

/// The rules of the team tables, which every client shares: the backend asks them before it reads or writes a record
/// of one, against the caller's account and the records stored. They pass every write the game itself makes, and
/// nothing else: who may make, change or delete a membership, a team or a message, and the limits and the word filter
/// on texts. A refused write is answered 403 and changes nothing.
class TeamRules {
 public:
  /// The backend's name of a team table.
  static bool IsTeamTable(std::string_view bucket);

  // TODO(teams): the server, group 6: the rules, and their call from the backend's reads and writes of team tables.

  /// Reads the other records it needs through `store`.
  explicit TeamRules(CloudTables& store);

  /// The one check the backend calls for every access to a team table.
  bool Allows(const TeamAccess& access) const;

 private:
  CloudTables& m_store;
};

}  // namespace lh
