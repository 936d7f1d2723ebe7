#include "server/team_snapshots.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "server/cloud_tables.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

constexpr const char* kTable = "TeamDataTable";

StoredRecord TeamRecord(const std::string& id, int score) {
  return {.id = id, .owner = "owner", .json = fmt::format(R"({{"_id":"{}","teamScore":{}}})", id, score)};
}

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
  TempFolder folder;
  CloudTables store(folder.Path() / "cloud.sqlite");
  for (const char* id : {"a", "b", "c", "d"}) {
    store.AddRecord(kTable, TeamRecord(id, 1));
  }
  TeamSnapshots snapshots(store);
  const std::shared_ptr<const TeamSnapshots::Table> before = snapshots.Of(kTable);
  ASSERT_EQ(before->size(), 4u);
  CloudTables other(folder.Path() / "cloud.sqlite");
  other.DeleteRecord(kTable, "a");
  other.ChangeRecord(kTable, "c", TeamRecord("c", 2).json);
  other.AddRecord(kTable, TeamRecord("e", 1));
  other.AddRecord("TeamMemberTable", TeamRecord("m", 1));
  const std::shared_ptr<const TeamSnapshots::Table> after = snapshots.Of(kTable);
  EXPECT_EQ(TextsOf(*after), TextsOf(store.Records(kTable)));
  EXPECT_EQ(after->at(0), before->at(1)) << "b did not change, and is shared";
  EXPECT_EQ(after->at(2), before->at(3)) << "d did not change, and is shared";
  EXPECT_EQ(TextsOf(*before).front(), TeamRecord("a", 1).json) << "an earlier snapshot stays as it was";
  EXPECT_EQ(snapshots.Of(kTable), after) << "nothing changed since";
}

}  // namespace
}  // namespace lh
