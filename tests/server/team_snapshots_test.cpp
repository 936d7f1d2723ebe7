/*
 * Checks that team tables and lists of matching teams, kept between requests, follow changes
 * written to the same SQLite file through a second connection. The first two tests drive
 * TeamSnapshots directly and compare shared pointers and count predicate calls, so that reuse is
 * proved and not only equal results. The fixture-based test goes through backend queries instead,
 * and compares each answer with a plain walk of the stored rows using MatchesClause. Its changes
 * build on one another, and every list is asked for again after each of them.
 */
#include "server/team_snapshots.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_query.h"
#include "server/cloud_tables.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

constexpr const char* kTable = "TeamDataTable";

StoredRecord TeamRecord(const std::string& id, int score) {
  return {.id = id, .owner = "owner", .json = fmt::format(R"({{"_id":"{}","teamScore":{}}})", id, score)};
}

// The two overloads reduce a snapshot and the store's own rows to the same form, so one comparison
// covers the content and the order of the records.
std::vector<std::string> TextsOf(const TeamSnapshots::Table& table) {
  std::vector<std::string> texts;
  for (const std::shared_ptr<const TeamSnapshots::Record>& record : table) {
    texts.push_back(record->stored.json);
  }
  return texts;
}

std::vector<std::string> TextsOf(const std::vector<StoredRecord>& records) {
  std::vector<std::string> texts;
  for (const StoredRecord& record : records) {
    texts.push_back(record.json);
  }
  return texts;
}

TEST(TeamSnapshotsTest, ASnapshotTakesWhatAnotherConnectionChangedAddedAndDeletedAndSharesTheRest) {
  // Declared before the connections, so that it is destroyed after them and the folder outlives
  // the open database.
  TempFolder folder;
  CloudTables store(folder.Path() / "cloud.sqlite");
  for (const char* id : {"a", "b", "c", "d"}) {
    store.AddRecord(kTable, TeamRecord(id, 1));
  }
  TeamSnapshots snapshots(store);
  const std::shared_ptr<const TeamSnapshots::Table> before = snapshots.Of(kTable);
  ASSERT_EQ(before->size(), 4u);
  // A separate connection to the same file: store and snapshots take no part in these writes, so a
  // difference can be noticed only through the database.
  CloudTables other(folder.Path() / "cloud.sqlite");
  other.DeleteRecord(kTable, "a");
  other.ChangeRecord(kTable, "c", TeamRecord("c", 2).json);
  other.AddRecord(kTable, TeamRecord("e", 1));
  // A row in a different table, which must not turn up in the snapshot of kTable.
  other.AddRecord("TeamMemberTable", TeamRecord("m", 1));
  const std::shared_ptr<const TeamSnapshots::Table> after = snapshots.Of(kTable);
  EXPECT_EQ(TextsOf(*after), TextsOf(store.Records(kTable)));
  // Comparing shared pointers compares addresses, so a copy with equal text would fail. With a
  // deleted and e added the order goes from a b c d to b c d e, which moves b from 1 to 0 and d
  // from 3 to 2.
  EXPECT_EQ(after->at(0), before->at(1)) << "b did not change, and is shared";
  EXPECT_EQ(after->at(2), before->at(3)) << "d did not change, and is shared";
  EXPECT_EQ(TextsOf(*before).front(), TeamRecord("a", 1).json) << "an earlier snapshot stays as it was";
  EXPECT_EQ(snapshots.Of(kTable), after) << "nothing changed since";
}

TEST(TeamSnapshotsTest, AListOfMatchesTestsOnlyTheRecordsThatChangedSinceItWasKept) {
  TempFolder folder;
  CloudTables store(folder.Path() / "cloud.sqlite");
  for (const auto& [id, score] : {std::pair("a", 2), std::pair("b", 1), std::pair("c", 2), std::pair("d", 1)}) {
    store.AddRecord(kTable, TeamRecord(id, score));
  }
  TeamSnapshots snapshots(store);
  int tested = 0;
  // Counts its own calls, which is how the test tells a reused list from one worked out again.
  const TeamSnapshots::Test scored_1 = [&](const JsonObject& json) {
    ++tested;
    return json.at("teamScore").to_number<int64_t>() == 1;
  };
  // The positions in a list index the table held by that same list, and would point at other
  // records in a later snapshot.
  const auto ids = [&](const TeamSnapshots::Matches& matches) {
    std::string ids;
    for (const uint32_t at : matches.at) {
      ids += (*matches.table)[at]->stored.id;
    }
    return ids;
  };
  const std::shared_ptr<const TeamSnapshots::Matches> first = snapshots.MatchesOf(kTable, "scored 1", scored_1);
  EXPECT_EQ(ids(*first), "bd");
  // Reads the count and sets it back to zero, so that each step counts its own calls.
  EXPECT_EQ(std::exchange(tested, 0), 4);
  EXPECT_EQ(snapshots.MatchesOf(kTable, "scored 1", scored_1), first) << "nothing changed since";
  EXPECT_EQ(tested, 0);
  CloudTables other(folder.Path() / "cloud.sqlite");
  other.DeleteRecord(kTable, "b");
  other.ChangeRecord(kTable, "c", TeamRecord("c", 1).json);
  other.AddRecord(kTable, TeamRecord("e", 1));
  // b is gone, c now scores 1 and e is new, while d is carried over from the first list without
  // being tested again.
  EXPECT_EQ(ids(*snapshots.MatchesOf(kTable, "scored 1", scored_1)), "cde");
  EXPECT_EQ(std::exchange(tested, 0), 2) << "c and e";
  // These lists use a predicate of their own that leaves the counter alone, so the 4 below are the
  // records a, c, d and e, all tested again for the rebuilt list.
  for (size_t key = 0; key < TeamSnapshots::kKeptMatchLists; ++key) {
    snapshots.MatchesOf(kTable, fmt::format("another {}", key), [](const JsonObject&) { return true; });
  }
  EXPECT_EQ(ids(*snapshots.MatchesOf(kTable, "scored 1", scored_1)), "cde");
  EXPECT_EQ(tested, 4) << "a list asked for less recently than so many others is let go";
}

/// The backend in-process, with a table of teams written beside it by another connection, as another backend's
/// would be, and lists of joinable teams asked for as the game asks for them.
class TeamListsTest : public CloudBackendTest {
 protected:
  static constexpr const char* kTeams = "TeamDataTable";

  static std::string TeamJson(const std::string& id, int language, int members, int level) {
    return fmt::format(R"({{"_id":"{}","_owner":"owner","teamName":"Team {}","language":{},"memberCount":{},)"
                       R"("requiredLevel":{},"teamScore":{}}})",
                       id, id, language, members, level, (members * 37 + level) % 11);
  }

  /// The teams of that language with room that a player of that level may join, as the game asks for them.
  static std::string JoinClause(int language, int capacity, int next_level) {
    // Both upper limits are exclusive: capacity 5 takes teams of 0 to 4 members, and next_level 51
    // takes a required level of 50 but not 51.
    return fmt::format(R"({{"type":"and","clauses":[{{"type":"eq","field":"language","value":{}}},)"
                       R"({{"type":"range","field":"memberCount","upperLimit":{},"upperIncluded":false}},)"
                       R"({{"type":"range","field":"requiredLevel","upperLimit":{},"upperIncluded":false}}]}})",
                       language, capacity, next_level);
  }

  /// What the query answers, which the walk below reads after it, as a request may let the stand-ins change the
  /// teams before it answers: the ids of its results and its next key, or its count.
  std::string Answered(const std::string& clause, const std::string& rest) {
    // The clause is pasted into an open bucketQuery object, so rest has to begin by finishing that
    // object; the last brace here closes the request itself.
    const HttpResponse answer = Query(m_player, kTeams, R"({"bucketQuery":{"clause":)" + clause + rest + "}");
    EXPECT_EQ(answer.status, 200) << answer.body;
    const Json body = Body(answer);
    if (const Json* count = FindMember(body, "aggregations")) {
      return WriteJson(*count);
    }
    std::string ids;
    for (const Json& record : body.at("results").as_array()) {
      ids += MemberOr<std::string>(record, "_id") + " ";
    }
    return ids + MemberOr<std::string>(body, "nextPaginationKey", "end");
  }

  /// The same, of a walk of every team that the store holds now, in the order they were made.
  std::string Walked(const std::string& clause, size_t skip, std::optional<size_t> limit) {
    std::vector<std::string> matched;
    for (const StoredRecord& record : m_other.Records(kTeams)) {
      if (MatchesClause(ParseJson(clause), ParseJson(record.json).as_object())) {
        matched.push_back(record.id);
      }
    }
    // Without a limit this comes to the number of matches. With 5 matches, skip 3 and limit 4 it
    // is min(5, 7) = 5, so two ids are listed and the walk is at its end; from skip 0 it is 4, and
    // the next key is "4/4".
    const size_t end = std::min(matched.size(), skip + limit.value_or(matched.size()));
    std::string ids;
    for (size_t i = std::min(skip, end); i < end; ++i) {
      ids += matched[i] + " ";
    }
    // Matches can be left over only when a limit was given, so reading the limit here is sound.
    return ids + (end < matched.size() ? fmt::format("{}/{}", *limit, end) : "end");
  }

  /// Each way that the game and a client ask for a list of that clause, against a walk of the teams.
  void ExpectTheWalksAnswers(const std::string& clause) {
    const std::string counted = R"(,"aggregations":[{"type":"COUNT","putAggregationInto":"n"}]})";
    const HttpResponse count = Query(m_player, kTeams, R"({"bucketQuery":{"clause":)" + clause + counted + "}");
    // A failed assertion leaves this helper but not the test that called it, so the remaining
    // lists are still checked.
    ASSERT_EQ(count.status, 200) << count.body;
    // Counted after the query for the same reason as the walk: the request itself may change the
    // teams.
    const size_t walked_count = std::ranges::count_if(m_other.Records(kTeams), [&](const StoredRecord& record) {
      return MatchesClause(ParseJson(clause), ParseJson(record.json).as_object());
    });
    EXPECT_EQ(Body(count).at("aggregations").at("n").to_number<size_t>(), walked_count) << clause;
    // Everything at once, a first page, a page from the middle, one starting exactly at the end
    // and one starting past it. The last two must give no ids and no next key.
    for (const auto& [skip, limit] : {std::pair<size_t, std::optional<size_t>>{0, std::nullopt},
                                      {0, 4},
                                      {3, 4},
                                      {walked_count, 4},
                                      {walked_count + 5, 4}}) {
      const std::string rest = fmt::format(R"(}},"paginationKey":"{}/{}"{})", limit.value_or(0), skip,
                                           limit ? fmt::format(R"(,"bestEffortLimit":{})", *limit) : std::string());
      // Held in a variable because the order in which arguments are evaluated is unspecified, and
      // the walk has to come after the query.
      const std::string answered = Answered(clause, rest);
      EXPECT_EQ(answered, Walked(clause, skip, limit)) << clause << " from " << skip;
    }
  }

  Account m_player = SignUp("dev-joiner");
  // The base class is constructed first, so m_root is ready when this connection opens.
  CloudTables m_other{m_root.Path() / "cloud.sqlite"};
};

TEST_F(TeamListsTest, ListsOfJoinableTeamsAnswerAsAWalkOfTheTeamsDoesAfterEveryChange) {
  for (int team = 0; team < 40; ++team) {
    // The remainders spread the teams over three languages, 0 to 6 members and required levels of
    // 0, 50, 100 and 150. The first list below starts with t00, t09, t21, t24 and t36; language 12
    // is reached only by the clause that takes all teams.
    m_other.AddRecord(kTeams, {.id = fmt::format("t{:02}", team),
                               .owner = "owner",
                               .json = TeamJson(fmt::format("t{:02}", team), 10 + team % 3, team % 7, team % 4 * 50)});
  }
  const std::string lists[] = {JoinClause(10, 5, 51), JoinClause(11, 5, 151), JoinClause(10, 6, 1000),
                               R"({"type":"all"})"};
  // The order matters, as each step works on the teams left by those before it. The empty first
  // step checks the lists on the starting teams.
  const std::vector<std::function<void()>> changes = {
      [] {},
      // A join fills a team, and a leave frees another.
      [&] { m_other.ChangeRecord(kTeams, "t04", TeamJson("t04", 11, 5, 0)); },
      [&] { m_other.ChangeRecord(kTeams, "t06", TeamJson("t06", 10, 2, 100)); },
      [&] { m_other.DeleteRecord(kTeams, "t00"); },
      [&] {
        // Three changes between two queries: t40 is new and joinable, t39 drops from level 150 to
        // 50 and so enters the first list, and t20, of language 12, leaves only the list of all
        // teams.
        m_other.AddRecord(kTeams, {.id = "t40", .owner = "owner", .json = TeamJson("t40", 10, 0, 0)});
        m_other.ChangeRecord(kTeams, "t39", TeamJson("t39", 10, 1, 50));
        m_other.DeleteRecord(kTeams, "t20");
      },
      // A team whose record no longer reads as the rules write one.
      [&] { m_other.ChangeRecord(kTeams, "t12", R"({"_id":"t12","language":"10","memberCount":null})"); },
      // As many other lists asked for as are kept, so that those above are let go and made again.
      [&] {
        // Each level gives a different clause, and every answer is checked against the walk as
        // well.
        for (int level = 1; level <= static_cast<int>(TeamSnapshots::kKeptMatchLists); ++level) {
          const std::string answered = Answered(JoinClause(10, 5, level), "}");
          EXPECT_EQ(answered, Walked(JoinClause(10, 5, level), 0, std::nullopt));
        }
      },
      [&] { m_other.ChangeRecord(kTeams, "t13", TeamJson("t13", 10, 4, 0)); },
  };
  for (size_t change = 0; change < changes.size(); ++change) {
    // Names the step in any failure reported from the helpers, which would otherwise show only the
    // clause.
    SCOPED_TRACE(fmt::format("after change {}", change));
    changes[change]();
    for (const std::string& list : lists) {
      ExpectTheWalksAnswers(list);
    }
  }
}

}  // namespace
}  // namespace lh
