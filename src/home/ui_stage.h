#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "shell/data/game_item.h"
#include "shell/features/live_event.h"

namespace lh {

class Button;
class Image;
class Text;

/// The window through which every level is entered, and which offers a retry after a lost one. In start mode it is
/// opened at home for the level the player has reached; in retry mode the level opens it after a real loss. It shows
/// the level's goals (or what the loss cost), three pre-level boosters to pick, and at times a board that recommends
/// one of them. Start spends a life and hands the picked boosters to the level. In start mode, the events' cards beside
/// the panel show how they stand (`LiveEvent::levelStartCard`).
class UIStage final : public UIWindow {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kTargets = 4;

  /// Opens the window as the current pop-up, for the next level or for a retry.
  void PopStageInfo(bool retry);
  bool IsRetry() const { return isRetry; }

  void OnItemClick(int index);
  void RefreshBoosters();
  void RefreshInfoBoard(bool retry);
  void RefreshCollects();
  void RefreshLoseHeart();
  void OnStageChange();
  bool NeedPopRecommendedBooster() const;
  bool PopRecommendedBooster();

  /// The booster of a slot, in the order of the edition.
  static GameItem SlotBooster(int index);
  /// Whether the player has not reached the slot's level yet.
  static bool IsSlotLocked(int index);

  bool isRetry = false;
  /// 0 until a booster has been recommended; then that slot, from 1.
  int recommendedBoosterIndex = 0;
  std::array<bool, kSlots> itemSelected{};

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnBackKey() override;

 private:
  struct Slot {
    Ref<Button> button;
    Ref<Text> count;
    Ref<Node> addImg;
    Ref<Node> infiniteBg;
    Ref<Image> icon;
    Ref<Node> lock;
    Ref<Node> select;
    Ref<Node> countBg;
    Ref<Text> infiniteTime;
    /// Only in the editions that draw it.
    Ref<Node> glow;
  };

  void FindSlot(int index);
  void ShowLockedSlot(int index);
  void ShowOpenSlot(int index);
  void ShowInfiniteSlot(int index);
  void ShowSelection(int index);
  void ShowCurtain(bool show);
  void PutCurtainBehind();
  void ShowGlow(int index, bool shown, bool restart);
  void CloseRecommendedBoard(bool useBooster);

  // The events' cards (ui_stage_event_boards.cpp).
  struct Card {
    const LiveEvent* event = nullptr;
    std::unique_ptr<StageCard> card;
    Ref<Node> group;
    /// Made the first time the window shows in start mode while the card wants it.
    Ref<Node> board;
  };
  void MakeEventCards();
  void BuildEventBoards();
  /// Runs a step of every card whose board is there.
  void RunOnBoards(void (StageCard::*step)());
  void RefreshEventBoards();
  void HideEventBoards();
  void ShowOverEventBoards();
  void UpdateEventBoards();
  void ReleaseBundleBoards();

  void OnStart();
  void StartInPlace();
  void OnUnderClick();
  void OnCloseClick();
  void LeaveLevel();

  std::array<Slot, kSlots> m_slots;
  std::array<Ref<Image>, kTargets> collectTargetImg;
  std::array<Ref<Text>, kTargets> collectTargetCount;
  Ref<Text> textStart;
  Ref<Text> levelText;
  Ref<Node> mainBoard;
  Ref<Node> collectionBoard;
  Ref<Node> loseHeartBoard;
  Ref<Text> textLoseHeartTip;
  /// In the order that they give.
  std::vector<Card> m_cards;
  Ref<Node> recommendedBoosterBoard;
  Ref<Image> rb_itemImage;
  Ref<Node> rewardStageBoard;
  /// Whether this showing stands on the curtain: a first start does, a retry after a loss does not.
  bool m_withCurtain = false;
};

}  // namespace lh
