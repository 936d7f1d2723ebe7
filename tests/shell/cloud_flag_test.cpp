/*
 * Tests how remote flags are fetched, mirrored into prefs and read back, and how string-fed flags
 * are parsed. The fixture keeps one flag object and updates it by hand each frame, as a load
 * finishes during updates and not inside the call. A second object built from the same prefs
 * stands for the next run. A fake service that throws on demand covers the failures.
 */
#include "platform/core/json.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/flags/torvinex_flag.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A service whose fetch, or else whose activation, throws.
class BrokenRemoteConfig final : public RemoteConfig {
 public:
  void Fetch(Callback<void(bool)> on_done) override {
    if (!canFetch) {
      throw std::runtime_error("no fetch");
    }
    // Reports back before Fetch returns, so the caller's callback runs inside its own call to
    // Fetch.
    on_done(false);
  }
  void Activate(Callback<void(bool)> /*on_done*/) override { throw std::runtime_error("no activation"); }
  const Values& ActiveValues() const override { return m_values; }

  bool canFetch = false;

 private:
  Values m_values;
};

class FireBaseFlagTest : public EngineTest {
 protected:
  // The state is static and a load is refused unless it is Available, so it is set anew for each
  // test.
  FireBaseFlagTest() { FireBaseDimension::state = DependencyStatus::Available; }

  void Tick(float seconds) {
    RunUntil(
        [this] {
          m_flags.Update();
          // The condition never holds, so RunUntil always runs the full time and the flags are
          // updated at each check.
          return false;
        },
        seconds);
  }

  void Load() {
    m_flags.LoadServerFlag("", [this] { ++m_completions; });
    Tick(0.2f);
  }

  FireBaseFlag m_flags;
  int m_completions = 0;
};

TEST_F(FireBaseFlagTest, MirrorsEachValueByItsKindForTheNextRun) {
  // These values are left from an earlier run: the first is to be erased by a blank answer, the
  // second kept because the service no longer mentions it, and the third replaced by a value of
  // another kind.
  Prefs::SetInt("FirebaseFlagBlank", 1);
  Prefs::SetInt("FirebaseFlagWithdrawn", 4);
  Prefs::SetInt("FirebaseFlagFraction", 1);
  RemoteFlagsFile::Set("Number", "12");
  // 2^32 + 5, which does not fit an int and is read back as 5.
  RemoteFlagsFile::Set("Huge", "4294967301");
  RemoteFlagsFile::Set("Fraction", "1.5");
  RemoteFlagsFile::Set("Blank", "  ");
  EXPECT_EQ(m_flags.GetIntFlag("Number", 7), 7);

  Load();

  EXPECT_TRUE(m_flags.IsLoadFinished());
  EXPECT_EQ(m_completions, 1);
  const FireBaseFlag nextRun;
  EXPECT_FALSE(nextRun.IsLoadFinished());
  EXPECT_EQ(nextRun.GetIntFlag("Number"), 12);
  // A number is mirrored as an integer only, so reading it as text finds nothing. A fraction is
  // mirrored as text, and the old integer under its name must go, or the read below would give 1
  // instead of the default.
  EXPECT_EQ(nextRun.GetStringFlag("Number"), "");
  EXPECT_EQ(nextRun.GetIntFlag("Huge"), 5);
  EXPECT_EQ(nextRun.GetStringFlag("Fraction"), "1.5");
  EXPECT_EQ(nextRun.GetIntFlag("Fraction", 7), 7);
  EXPECT_EQ(nextRun.GetIntFlag("Withdrawn"), 4);
  EXPECT_FALSE(Prefs::HasKey("FirebaseFlagBlank"));
}

TEST_F(FireBaseFlagTest, RefusesALoadWhileUnavailableOrFetching) {
  FireBaseDimension::state = DependencyStatus::UnavailableOther;
  Load();
  FireBaseDimension::state = DependencyStatus::Available;
  // A refused load is not remembered: becoming available later does not start it.
  Tick(0.2f);
  EXPECT_FALSE(m_flags.IsLoadFinished());

  bool firstRan = false;
  m_flags.LoadServerFlag("", [&] { firstRan = true; });
  // Refused because the first load is still under way, so only the first callback runs and the
  // counter stays at 0.
  Load();
  EXPECT_TRUE(firstRan);
  EXPECT_EQ(m_completions, 0);
}

TEST_F(FireBaseFlagTest, AFailedFetchMayBeRetriedAndAFailedActivationStillCompletes) {
  Prefs::SetInt("FirebaseFlagOld", 3);
  // The service is handed over and only a reference kept, through which the test can mend it while
  // it is in use.
  BrokenRemoteConfig& service = RemoteConfig::Use(std::make_unique<BrokenRemoteConfig>());
  Load();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FirebaseRemoteConfig Error:no fetch")));
  EXPECT_FALSE(m_flags.IsLoadFinished());

  service.canFetch = true;
  Load();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no activation")));
  EXPECT_TRUE(m_flags.IsLoadFinished());
  EXPECT_EQ(m_completions, 1);
  // With nothing activated, the value mirrored earlier stays readable.
  EXPECT_EQ(m_flags.GetIntFlag("Old"), 3);
}

TEST_F(FireBaseFlagTest, FetchesAgainHalfAMinuteAfterTheConditionFirstHeld) {
  Load();
  RemoteFlagsFile::Set("Late", 1);
  bool holds = false;
  // The exchange lets the condition hold for a single check, so the wait must go on by itself once
  // begun: nothing has changed after 29.5 seconds, and the new value is there by 30.5.
  m_flags.SetLoadCondition([&] { return std::exchange(holds, false); });
  Tick(5);
  holds = true;
  Tick(29.5f);
  EXPECT_EQ(m_flags.GetIntFlag("Late"), 0);
  Tick(1);
  EXPECT_EQ(m_flags.GetIntFlag("Late"), 1);
  // The later fetch refreshes the values without calling the first load's callback again.
  EXPECT_EQ(m_completions, 1);
}

using TorvinexFlagTest = EngineTest;

TEST_F(TorvinexFlagTest, ReadsStoredPairsAndSkipsOddOnes) {
  int completions = 0;
  TorvinexFlag flags;
  // Bars separate entries and commas their parts. The empty and the lonely entry are skipped, the
  // first a wins over the second, and b keeps x and drops y.
  flags.LoadServerFlag("a,1||lonely|a,2|b,x,y", [&] { ++completions; });
  flags.LoadServerFlag(" ", [&] { ++completions; });

  // The blank text on the second call does not count as a load, so its callback never runs.
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(flags.GetDatas().Keys(), ElementsAre("a", "b"));
  // Read through the global instance, which answers from these flags although the test never
  // installs them itself.
  EXPECT_EQ(CloudFlag::Instance().GetIntFlag("a"), 1);
  EXPECT_EQ(CloudFlag::Instance().GetStringFlag("b"), "x");
  // The stored x is not a number, so the caller's default is given.
  EXPECT_EQ(CloudFlag::Instance().GetIntFlag("b", 9), 9);
}

}  // namespace
}  // namespace lh
