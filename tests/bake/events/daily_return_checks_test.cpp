#include "bake/bake_fixture.h"

namespace lh::bake {
namespace {

class DailyReturnChecksTest : public BakeFixture {
 protected:
  /// The faults of a settings asset that holds these records.
  std::string FaultsOf(const std::string& records) {
    Write("shop/AppData.json", "{" + records + "}");
    std::string faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults += error.what();
      faults += "\n";
    }
    return faults;
  }
};

constexpr const char* kTable = R"([{"weight": 3, "rewards": [{"type": 5, "count": 50}]}])";

TEST_F(DailyReturnChecksTest, EachTableMustPayAndTheGiftWantsDaysAway) {
  using testing::HasSubstr;
  const std::string daily = std::string(R"("dailyRewardSetting": {"m_dailyRewardConfigs": )") + kTable +
                            R"(, "m_dailyRewardConfigPurchaseUserB": )" + kTable + "}";
  const std::string gift = R"("returnRewardSetting": {"m_days": 3, "m_rewards": [{"type": 5, "count": 300}]})";
  EXPECT_EQ(FaultsOf(daily + ", " + gift), "");
  // An asset without the records is left to its defaults.
  EXPECT_EQ(FaultsOf(R"("OpenDailyRewardLevel": 12)"), "");

  struct Case {
    const char* records;
    const char* fault;
  };
  const Case cases[] = {
      {R"("supriseChestSetting": {"m_supriseChestRewards": []})", "m_supriseChestRewards is empty"},
      {R"("supriseChestSetting": {"m_supriseChestRewards": [{"weight": 2, "rewards": []}]})",
       "entry 0 of m_supriseChestRewards gives nothing"},
      {R"("supriseChestSetting": {"m_supriseChestRewards": [{"weight": 0, "rewards": [{"count": 1}]}]})",
       "no entry of m_supriseChestRewards has a weight"},
      {R"("returnRewardSetting": {"m_days": 1, "m_rewards": [{"count": 1}]})", "wants 1 days away"},
      {R"("returnRewardSetting": {"m_days": 3, "m_rewards": [{"type": 5, "count": 0}]})", "gives nothing"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.records);
    EXPECT_THAT(FaultsOf(entry.records), HasSubstr(entry.fault));
  }
}

}  // namespace
}  // namespace lh::bake
