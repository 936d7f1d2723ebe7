/*
 * Drives the background chooser through its slots and buttons and compares three things: the
 * pictures in the slots, the sprite on the level's board, and the choice that is kept. The helpers
 * prepare owned and kept backgrounds first, because the window is filled from them when it opens.
 * A press on a slot changes the board at once, while the kept choice changes only on confirming,
 * so the tests look at the board and the store separately.
 */
#include <string>
#include <vector>

#include "home_ui/background_selector/ui_back_ground_selector.h"
#include "level/game_logic.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using testing::ElementsAre;

/// The chooser over a level whose board shows only its background.
class BackgroundSelectorTest : public ShellWindowTest {
 protected:
  BackgroundSelectorTest() {
    Boot();
    LoadBundle("ui/ui_game");
    m_logic.gameBackground = Node::Create("GameBackground")->Add<SpriteRenderer>();
  }

  void Own(const std::vector<int>& backgrounds) {
    for (int id : backgrounds) {
      m_items.AddBackGround(id, "Test");
    }
  }

  // Writes the choice to the live user and to the store, so that both agree before the window
  // opens.
  static void Keep(int background) {
    LocalUser::Current().CurrentSelectGameBg = background;
    DB::SetInt(UIBackGroundSelector::kStoreKey, background);
  }

  Ref<UIBackGroundSelector> Open() {
    // The board starts with the kept background, so a preview or an undone preview can be told
    // from it.
    m_logic.SetBackGround(LocalUser::Current().CurrentSelectGameBg);
    CurrentState().UI.Show<UIBackGroundSelector>();
    Settle();
    return Window<UIBackGroundSelector>();
  }

  std::string OnBoard() const { return m_logic.gameBackground->GetSprite()->Name(); }

  /// For each shown slot, its picture, with a star when it is framed as chosen.
  static std::vector<std::string> Slots(const Ref<UIBackGroundSelector>& window) {
    std::vector<std::string> shown;
    for (int slot = 0; slot < UIBackGroundSelector::kSlotCount; ++slot) {
      const Ref<Node> node = window->transform->Find("BgObj" + std::to_string(slot));
      if (node->IsActive()) {
        const bool chosen = node->Find("IconBg")->Get<Image>()->GetSprite()->Name() == "c_furniture_frame_selected";
        shown.push_back(node->Find("IconImg")->Get<Image>()->GetSprite()->Name() + (chosen ? "*" : ""));
      }
    }
    return shown;
  }

  GameUserItemManager m_items;
  GameLogic m_logic;
};

TEST_F(BackgroundSelectorTest, OffersTheDefaultThenTheOwnedOnesUpToTenWithTheKeptOneFramed) {
  EXPECT_THAT(Slots(Open()), ElementsAre("c_gamebackground_0*"));
  Window<UIBackGroundSelector>()->OnClickCancel();
  Settle();

  Own({3, 5});
  Keep(5);
  EXPECT_THAT(Slots(Open()), ElementsAre("c_gamebackground_0", "c_gamebackground_3", "c_gamebackground_5*"));
  Window<UIBackGroundSelector>()->OnClickCancel();
  Settle();

  // Repeats count here: with the two from above, ten backgrounds have been added, and the default
  // makes eleven, which the window cuts to ten. The six different ids with the default would fill
  // only seven slots.
  Own({1, 2, 4, 6, 1, 2, 3, 4});
  EXPECT_EQ(Slots(Open()).size(), 10u);
}

TEST_F(BackgroundSelectorTest, PreviewShowsOnTheBoardAndOnlyConfirmingKeepsIt) {
  Own({3, 5});
  Keep(3);
  Ref<UIBackGroundSelector> window = Open();
  // Slot 0 holds the default and the owned ones follow, so slot 1 is background 3 and slot 2 is
  // background 5.
  Press(window, "BgObj2");
  Settle();
  EXPECT_EQ(OnBoard(), "g_gamebackground_5");
  EXPECT_THAT(Slots(window), ElementsAre("c_gamebackground_0", "c_gamebackground_3", "c_gamebackground_5*"));
  Press(window, "CloseBtn");
  Settle();
  EXPECT_EQ(OnBoard(), "g_gamebackground_3");
  EXPECT_EQ(DB::GetInt(UIBackGroundSelector::kStoreKey), 3);

  window = Open();
  Press(window, "BgObj0");
  Settle();
  Press(window, "OkBtn");
  Settle();
  EXPECT_EQ(OnBoard(), "g_gamebackground_0");
  EXPECT_EQ(LocalUser::Current().CurrentSelectGameBg, 0);
  EXPECT_EQ(DB::GetInt(UIBackGroundSelector::kStoreKey), 0);
}

TEST_F(BackgroundSelectorTest, CancelWithoutAPreviewLeavesTheBoardAlone) {
  Keep(0);
  Open();
  // The empty sprite serves as a marker: if cancelling set the kept background again, a sprite
  // would be back on the board.
  m_logic.gameBackground->SetSprite(nullptr);
  CurrentState().UI.Get<UIBackGroundSelector>()->TriggerBackKey();
  Settle();
  EXPECT_FALSE(m_logic.gameBackground->GetSprite());
  EXPECT_FALSE(CurrentState().UI.IsActive<UIBackGroundSelector>());
}

}  // namespace
}  // namespace lh
