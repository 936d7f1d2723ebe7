/*
 * Checks the privacy window in its two modes: queued through the map's pop-up manager, where it
 * asks for consent, and opened directly, where it just leads to the pages. The tests press its
 * buttons and then look at the last opened address, at whether the window is still open, and at
 * the stored consent key.
 */
#include <string>

#include "home/map_pop_manager.h"
#include "home_ui/ui_privacy_policy.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "shell/data/db.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The consent window as the home queues it when the ads ask for consent.
class ConsentTest : public ShellWindowTest {
 protected:
  ConsentTest() {
    Boot();
    LoadBundle("ui/ui_hud");
    MapPopManager::Clear();
  }

  // The queue is static and outlives the fixture, so it is emptied on both sides of a test.
  ~ConsentTest() override { MapPopManager::Clear(); }

  static Ref<UIPrivacyPolicy> AskForConsent() {
    MapPopManager::PopGdprWindow();
    MapPopManager::PopWindowInMap();
    Settle();
    return Window<UIPrivacyPolicy>();
  }
};

TEST_F(ConsentTest, ClosingStoresNothingAndAcceptingStoresConsent) {
  Ref<UIPrivacyPolicy> window = AskForConsent();
  ASSERT_TRUE(window->Activite());
  EXPECT_TRUE(Shows(window, "ButtonClose"));
  Press(window, "ButtonPrivacy");
  Settle();
  EXPECT_EQ(Device::LastOpenedUrl(), App::Skin().Url_PrivacyPolicy);
  Press(window, "ButtonService");
  Settle();
  EXPECT_EQ(Device::LastOpenedUrl(), App::Skin().Url_UserService);
  EXPECT_TRUE(window->Activite());
  Press(window, "ButtonClose");
  Settle();
  EXPECT_FALSE(window->Activite());
  EXPECT_FALSE(DB::HasKey(UIPrivacyPolicy::kConsentKey));

  // It is offered again on a later visit, once a day.
  MapPopManager::Clear();
  // Emptying the queue does not lift the daily limit: on the same day the window stays closed, and
  // it takes the clock's step of one day to bring it back.
  EXPECT_FALSE(AskForConsent()->Activite());
  WallClock::Advance(TimeSpan::FromDays(1));
  MapPopManager::Clear();
  window = AskForConsent();
  Press(window, "ButtonAccept");
  Settle();
  EXPECT_FALSE(window->Activite());
  EXPECT_EQ(DB::GetInt(UIPrivacyPolicy::kConsentKey), 1);
}

TEST_F(ConsentTest, OutsideConsentModeTheWindowOnlyShowsThePages) {
  const Ref<UIPrivacyPolicy> window = CurrentState().UI.Pop<UIPrivacyPolicy>();
  Settle();
  EXPECT_FALSE(Shows(window, "ButtonClose"));
  Press(window, "ButtonAccept");
  Settle();
  EXPECT_TRUE(window->Activite());
  EXPECT_FALSE(DB::HasKey(UIPrivacyPolicy::kConsentKey));
}

}  // namespace
}  // namespace lh
