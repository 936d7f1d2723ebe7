#include "bake/bake_fixture.h"

namespace lh::bake {
namespace {

class DailyReturnChecksTest : public BakeFixture {
 protected:
  /// The faults of a settings asset that holds these records.
  std::string FaultsOf(const std::string& records) {
    Write("shop/AppData.json", "{\n" + records + "\n}");
    std::string faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults += error.what();
      faults += "\n";
    }
    return faults;
  }
};

constexpr const char* kEntry = R"({"weight": 3, "rewards": [{"type": 5, "count": 50}]})";
const std::string kTable = fmt::format("[{}]", fmt::join(std::vector<std::string_view>(6, kEntry), ", "));

TEST_F(DailyReturnChecksTest, EachTableMustPayAndTheGiftWantsDaysAway) {
  using testing::HasSubstr;
  const std::string daily = R"("dailyRewardSetting": {"m_dailyRewardConfigs": )" + kTable +
                            R"(, "m_dailyRewardConfigPurchaseUserB": )" + kTable + "}";
  const std::string gift =
      R"("returnRewardSetting": {"m_days": 3, "m_rewards": [{"type": 5, "count": 300}, {"type": 0, "count": 5}]})";
  EXPECT_EQ(FaultsOf(daily + ", " + gift), "");
  // An asset without the records is left to its defaults.
  EXPECT_EQ(FaultsOf(R"("OpenDailyRewardLevel": 12)"), "");

  struct Case {
    const char* records;
    const char* fault;
  };
  const Case cases[] = {
      {R"("supriseChestSetting": {"m_supriseChestRewards": []})",
       "the prize table m_supriseChestRewards holds 0 entries, not 6"},
      {R"("supriseChestSetting": {"m_supriseChestRewards": [{"weight": 2, "rewards": []}]})",
       "entry 0 of m_supriseChestRewards gives nothing"},
      {R"("supriseChestSetting": {"m_supriseChestRewards": [{"weight": 0, "rewards": [{"count": 1}]}]})",
       "no entry of m_supriseChestRewards has a weight"},
      {R"("returnRewardSetting": {"m_days": 1, "m_rewards": [{"count": 1}]})", "the return gift wants 1 days away"},
      {R"("returnRewardSetting": {"m_days": 3, "m_rewards": [{"type": 5, "count": 0}]})",
       "the return gift gives nothing"},
      {R"("returnRewardSetting": {"m_days": 3, "m_rewards": [{"type": 5, "count": 9}]})",
       "the return gift gives 1 rewards, not 2"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.records);
    EXPECT_THAT(FaultsOf(entry.records), HasSubstr(std::string("shop/AppData.json:2: ") + entry.fault));
  }
}

}  // namespace
}  // namespace lh::bake
