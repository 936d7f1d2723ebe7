#pragma once

#include <array>
#include <vector>

#include "events/battle_pass/battle_pass_manager.h"
#include "framework/ui/ui_window.h"

namespace lh {

class Button;
class Image;
class Particles;
class ScrollView;
class Text;

/// The battle pass's levels and rewards: the level and its experience, the season's time left, and a board of the 30
/// levels, each with its free and its paid reward, that scrolls sideways. Rewards taken here wait in the reward
/// delivery until the window is left. Shown after a level rose, it first shows the level before and plays the rise.
class UIBattlePass final : public UIWindow {
 public:
  static constexpr int kCells = BattlePassData::kLevels;

  /// The next showing plays the rise of the level.
  void SetLevelUpEffect() { m_needPlayEffect = true; }

  /// The scroll position that brings a displayed level into view: 1 past the table.
  static float GetScrollFloat(int level);
  /// The displayed level: the one before the rise while it waits to be played.
  int DisplayedLevel() const;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnUpdate() override;
  void OnBackKey() override;

 private:
  /// One level's cell of the board.
  struct Cell {
    Ref<Node> root;
    Ref<Button> collectBtn;
    Ref<Image> collectImage;
    Ref<Text> collectText;
    Ref<Node> lvBg;
    Ref<Node> free;
    Ref<Node> paid;
    Ref<Node> freeCollected;
    Ref<Node> paidCollected;
    Ref<Node> freeMask;
    Ref<Node> paidMask;
    /// What its collect button shows now, to start the idle only as it appears.
    bool collectShown = false;
  };

  void CreateCell(Ref<Node> rewardTemplate, int index);
  void RefreshTopBoard();
  void RefreshMidBoard(bool autoScroll);
  void RefreshMidObjs(bool keepFreeMask, bool keepVipMask, int keepLv);
  void RefreshCells() { RefreshMidObjs(false, false, 0); }
  void RefreshCollectButton(Cell& cell, int level);
  void RefreshPaidRewardEffect();
  void PlayLevelUpEffect();
  /// Keeps the burst of a rising level over that level's cell while it swells and the line moves past it.
  void FollowRisingCell();
  void OnLineMoved();
  void OnClickCollectBtn(int level);
  void PlayCollectEffects(int level, bool free, bool paid);
  void ScrollTo(int level);
  void OpenTicket();

  Ref<Text> m_timeText;
  Ref<Text> m_lvText;
  Ref<Text> m_expText;
  Ref<Text> m_id;
  Ref<Button> m_closeBtn;
  Ref<Button> m_helpBtn;
  Ref<Button> m_purchaseBtn;
  Ref<Button> m_expInfoBtn;
  Ref<Image> m_progressImg;
  Ref<Node> m_rewardLine;
  std::vector<Cell> rewardObjs;
  Ref<Node> m_content;
  Ref<ScrollView> m_scroll;
  Ref<Node> effectTrans;
  std::array<Ref<Node>, kCells> boardEffects{};
  bool m_needPlayEffect = false;
  Ref<Node> m_goldTicketText;
  Ref<Node> m_skinGlow;
  /// The burst of a rising level, drawn behind the words, and the cell of the level that it goes off over.
  Ref<Particles> m_levelUpEffect;
  Ref<Node> m_risingCell;
};

}  // namespace lh
