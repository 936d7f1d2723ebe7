/*
 * Checks the group predicates of GlobalVars against the two inputs that decide them, a remote
 * integer flag and the install's own group in App::ABUser. The fixture picks the edition before
 * the app starts, then puts a fake flag service in the global CloudFlag slot, so changing the
 * remote answer means installing a new fake.
 */
#include "framework/framework_test.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"

namespace lh {
namespace {

/// Answers every integer flag with one value, or with the caller's default while it has none.
class OneFlag final : public CloudFlagInterface {
 public:
  explicit OneFlag(std::optional<int> value) : m_value(value) {}

  int GetIntFlag(std::string_view, int defaultValue) const override { return m_value.value_or(defaultValue); }
  std::string GetStringFlag(std::string_view) const override { return {}; }
  void LoadServerFlag(std::string_view, Action) override {}
  void SetLoadCondition(Callback<bool()>) override {}
  bool IsActive() const override { return true; }
  bool IsLoadFinished() const override { return true; }
  void Update() override {}

 private:
  std::optional<int> m_value;
};

class ABTestRulesTest : public FrameworkTest {
 protected:
  void StartEdition(const AppSkin& skin) {
    // The lambda holds the skin by reference, so the skin must outlive it; it is set before
    // StartApp so that the build already names the skin at start-up.
    m_changeBuild = [&skin](BuildSettings& build) { build.Skin = &skin; };
    StartApp();
  }

  static void SetFlags(std::optional<int> value) { CloudFlag::SetInstance(std::make_unique<OneFlag>(value)); }
};

TEST_F(ABTestRulesTest, ARemoteFlagOverrulesTheInstallsGroup) {
  struct Case {
    std::optional<int> flag;
    int group;
    bool isB;
  };
  // A flag of 0 means B and 1 means not B, the reverse of the local group. The last two rows pair
  // each flag with the group that would give the other answer, so they fail if the group wins.
  const Case cases[] = {{std::nullopt, 1, true}, {std::nullopt, 0, false}, {0, 0, true}, {1, 1, false}};
  StartEdition(AppSkin::Skin1());
  for (const Case& c : cases) {
    SetFlags(c.flag);
    App::ABUser = c.group;
    EXPECT_EQ(GlobalVars::IsBlockBUser(), c.isB) << "case " << &c - cases;
    EXPECT_FALSE(GlobalVars::IsShopBUser());
  }
}

TEST_F(ABTestRulesTest, TheFirstEditionHasTestsOfItsOwn) {
  StartEdition(AppSkin::Starloft());
  // The same 0 that makes a block B user in Skin1 does not do so here.
  SetFlags(0);
  EXPECT_FALSE(GlobalVars::IsBlockBUser());
  EXPECT_FALSE(GlobalVars::IsShopBUser());
  EXPECT_TRUE(GlobalVars::IsRemoteConfirmRoomAB());

  SetFlags(1);
  EXPECT_TRUE(GlobalVars::SubscribeRewardBUser());
  // The flag still answers 1, so the stored exclusion alone turns the answer.
  DB::SetInt("ExcludeSubscripeTestUser", 1);
  EXPECT_FALSE(GlobalVars::SubscribeRewardBUser());
}

}  // namespace
}  // namespace lh
