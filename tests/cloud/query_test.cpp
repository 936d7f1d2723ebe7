/*
 * Pins the exact JSON text that clauses and queries turn into, and the messages thrown for
 * arguments that cannot form a query. The tests use plain values without a fixture or a server: a
 * clause or query is built, written out and compared as a whole string. Key order and value kinds
 * are therefore part of the expectation, so reordering keys breaks these tests even where the JSON
 * means the same.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cloud/rest/cloud_clause.h"
#include "platform/core/json.h"

namespace lh {
namespace {

std::string TextOf(const CloudClause& clause) {
  return WriteJson(clause.ToJson());
}

// A string literal converts to bool ahead of std::string in overload resolution, so the quoted
// "true" row guards against text being written as a flag. The value 5'000'000'000 does not fit in
// 32 bits and would show any narrowing on the way.
TEST(CloudClauses, WriteEachShapeWithItsValuesKind) {
  const std::pair<CloudClause, const char*> cases[] = {
      {CloudClause::Equals("Flag", true), R"({"type":"eq","field":"Flag","value":true})"},
      {CloudClause::Equals("Name", "true"), R"({"type":"eq","field":"Name","value":"true"})"},
      {CloudClause::Equals("Name", static_cast<const char*>(nullptr)), R"({"type":"eq","field":"Name","value":null})"},
      {CloudClause::Equals("Stage", 12), R"({"type":"eq","field":"Stage","value":12})"},
      {CloudClause::NotEquals("Stage", int64_t{5'000'000'000}),
       R"({"type":"not","clause":{"type":"eq","field":"Stage","value":5000000000}})"},
      {CloudClause::GreaterThan("Score", 1.5),
       R"({"type":"range","field":"Score","lowerLimit":1.5,"lowerIncluded":false})"},
      {CloudClause::GreaterThanOrEqual("Name", std::string("m")),
       R"({"type":"range","field":"Name","lowerLimit":"m","lowerIncluded":true})"},
      {CloudClause::LessThan("Stage", 30), R"({"type":"range","field":"Stage","upperLimit":30,"upperIncluded":false})"},
      {CloudClause::LessThanOrEqual("Stage", 30),
       R"({"type":"range","field":"Stage","upperLimit":30,"upperIncluded":true})"},
      {CloudClause::InWithStringValue("Id", {"b", "a"}), R"({"type":"in","field":"Id","values":["b","a"]})"},
      {CloudClause::StartsWith("Name", "Lu"), R"({"type":"prefix","field":"Name","prefix":"Lu"})"},
      {CloudClause::Equals("Day", DateTime(2026, 1, 31, 9)),
       R"({"type":"eq","field":"Day","value":"2026-01-31T09:00:00"})"},
  };
  for (const auto& [clause, text] : cases) {
    EXPECT_EQ(TextOf(clause), text);
  }
}

TEST(CloudClauses, JoinSeveralButGiveOneBackAsItIs) {
  const CloudClause a = CloudClause::Equals("A", 1);
  const CloudClause b = CloudClause::Equals("B", 2);
  // And with a single clause must add no wrapper, so its text equals that of the clause alone.
  EXPECT_EQ(TextOf(CloudClause::And({a})), TextOf(a));
  EXPECT_EQ(TextOf(CloudClause::Or({a, b})),
            R"({"type":"or","clauses":[{"type":"eq","field":"A","value":1},{"type":"eq","field":"B","value":2}]})");
  EXPECT_EQ(WriteJson(CloudQuery(CloudClause::And({a})).toJson()),
            R"({"bucketQuery":{"clause":{"type":"eq","field":"A","value":1}}})");
}

TEST(CloudClauses, RefuseWhatCannotBeAsked) {
  // Each build step sits in a lambda so that its throw happens inside the try block below, not
  // while the table is filled. The sort row shows that a query takes one ordering: a second
  // SortByDesc is refused even for another key.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { CloudClause::And({}); }, "No clause found"},
      {[] { CloudClause::InWithIntValue("Stage", {}); }, "value is null"},
      {[] { CloudClause::NotEquals("Name", static_cast<const char*>(nullptr)); }, "value is null"},
      {[] { CloudQuery().SortByAsc(""); }, "Empty key is not acceptable."},
      {[] { CloudQuery().SortByDesc("A").SortByDesc("B"); }, "Invalid arugment."},
      {[] { CloudQuery().Limit(0); }, "Expects value higher than 0 for limit"},
  };
  for (const auto& [build, message] : cases) {
    try {
      build();
      // Reached only when build() returned normally. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << "no error for " << message;
    } catch (const CloudArgumentError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(CloudQueries, PutTheirOptionsInOrder) {
  EXPECT_EQ(CloudQuery().ToString(), R"({"bucketQuery":{"clause":{"type":"all"}}})");
  CloudQuery query(CloudClause::Equals("TeamId", "t1"));
  query.SortByDesc("Score").Limit(15).SetNextPaginationKey("15/30");
  // The written order does not follow the call order: the limit is set before the pagination key
  // but comes after it. Sorting belongs inside bucketQuery, while the key and the limit stand
  // beside it.
  EXPECT_EQ(query.ToString(),
            R"({"bucketQuery":{"clause":{"type":"eq","field":"TeamId","value":"t1"},"orderBy":"Score",)"
            R"("descending":true},"paginationKey":"15/30","bestEffortLimit":15})");
}

}  // namespace
}  // namespace lh
