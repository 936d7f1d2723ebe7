/*
 * Checks the window that presents rewards, from the reward manager that collects entries to the
 * callback at the end. A test appends entries, shows them in some window mode and taps the board;
 * the tap closes the window, and only then is the manager's flow at Success and its list empty.
 */
#include "events/rewards/game_reward_manager.h"
#include "home_ui/ui_new_item.h"
#include "platform/ui/button.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_login_facebook.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The reward window away from the home and the levels, where nothing flies: a tap closes it.
class RewardWindowTest : public ShellWindowTest {
 protected:
  RewardWindowTest() {
    Boot();
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
  }

  // The callback is set before Show, because with nothing to show the presentation ends without a
  // tap. Note("end") leaves its word in m_calls, which tells whether and how often the end was
  // reported.
  Ref<UINewItem> Present(WindowMode mode) {
    m_rewards.OnAllComplete(Note("end"));
    m_rewards.Show(mode);
    Settle();
    return Window<UINewItem>();
  }

  static int ShownEntries(const Ref<UINewItem>& window) {
    int shown = 0;
    for (int i = 0; i < UINewItem::kSlotCount; ++i) {
      shown += Shows(window, "Item" + std::to_string(i)) ? 1 : 0;
    }
    return shown;
  }

  GameUserItemManager m_items;
  GameRewardManager m_rewards;
};

TEST_F(RewardWindowTest, ATapEndsThePresentationOnceInEveryMode) {
  for (WindowMode mode : {WindowMode::Pop, WindowMode::PopSub, WindowMode::Normal}) {
    SCOPED_TRACE(EnumName(mode));
    // One fixture serves all three modes; without this the second round would find two notes.
    m_calls.clear();
    m_rewards.AppendCoins(25, "Daily");
    const Ref<UINewItem> window = Present(mode);
    EXPECT_TRUE(window->Activite());
    EXPECT_EQ(m_rewards.Flow, RewardFlow::PlayAnimation);
    EXPECT_EQ(TextOf(window, "Item0"), "x25");

    Press(window, "Board");
    window->PlayRewardsAnimation();  // a second tap, or the back key, before it has gone
    Settle();
    EXPECT_FALSE(window->Activite());
    EXPECT_EQ(m_calls, "end");
    EXPECT_FALSE(m_rewards.HasReward());
    EXPECT_EQ(m_rewards.Flow, RewardFlow::Success);
  }
}

TEST_F(RewardWindowTest, SixteenEntriesShowAndTheRestIsCreditedUnseen) {
  constexpr int kBackgroundKinds = 6;
  // The kinds run from 1 to 6 and start over, so 20 entries hold repeats, and each of them still
  // counts.
  for (int i = 0; i < 20; ++i) {
    m_rewards.AppendBackGround(i % kBackgroundKinds + 1, "Mail");
  }
  const Ref<UINewItem> window = Present(WindowMode::Pop);
  EXPECT_EQ(ShownEntries(window), UINewItem::kSlotCount);
  // All 20 are in the inventory before the tap, including the four that found no slot.
  EXPECT_EQ(m_items.GetBackGroundList().size(), 20u);
  Press(window, "Board");
  Settle();
  EXPECT_EQ(m_calls, "end");

  // The next presentation starts afresh.
  m_rewards.AppendMoney(5, "Mail");
  m_rewards.AppendItem(GameItem::ItemInGame_Switch, 2, 0, "Mail");
  EXPECT_EQ(ShownEntries(Present(WindowMode::Pop)), 2);
  EXPECT_EQ(TextOf(window, "Item1"), "x2");
}

TEST_F(RewardWindowTest, EntriesJumpFromTheirOriginAndTheTapWaitsForThem) {
  m_rewards.AppendCoins(10, "Daily");
  m_rewards.FromPos({0, 0, 0});
  // Show is called directly here, because Present would settle first and the board's locked state
  // during the jump would be missed.
  m_rewards.Show(WindowMode::Pop);
  const Ref<UINewItem> window = Window<UINewItem>();
  EXPECT_FALSE(window->Find<Button>("Board")->IsInteractable());
  Settle();
  EXPECT_EQ(ShownEntries(window), 1);
  EXPECT_TRUE(Shows(window, "Effect_Itemglow"));
  EXPECT_TRUE(window->Find<Button>("Board")->IsInteractable());
}

TEST_F(RewardWindowTest, NothingToShowClosesTheCallersPopUpInItsPlace) {
  const Ref<UILoginFacebook> invitation = CurrentState().UI.Pop<UILoginFacebook>();
  Settle();
  // No reward was appended, so Show logs an error, closes the pop-up that is open and still
  // reports the end.
  m_rewards.OnAllComplete(Note("end"));
  m_rewards.Show(WindowMode::Pop);
  Settle();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Empty reward! CurrentPop UILoginFacebook PopFrom Empty")));
  EXPECT_FALSE(invitation->Activite());
  EXPECT_FALSE(Window<UINewItem>()->Activite());
  EXPECT_EQ(m_calls, "end");
}

}  // namespace
}  // namespace lh
