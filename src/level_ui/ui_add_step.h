#pragma once

#include "framework/ui/ui_window.h"
#include "level_ui/fail_boards.h"
#include "platform/core/math.h"
#include "stage/config/add_step_config.h"

namespace lh {

class Button;
class Image;
class Text;

/// Out of moves: more moves for gems (or a stored item on the first offer), for an ad, or a spin of the prize wheel;
/// beside them the goals still wanted, the heart a loss costs, one offer board and the win-streak boards. Closing
/// first shows, one per press, each streak that a loss would end, and only then gives the level up.
///
/// The window lives through the whole level and is shown many times: each show builds it anew. What was bought is
/// applied when it has finished hiding.
class UIAddStep final : public UIWindow {
 public:
  enum class SubInfoType { None, BeginnerGift, BattlePass, Subscribe, PiggyBank };

  static constexpr int kFirstPrice = 90;
  static constexpr int kFirstSteps = 5;
  static constexpr int kSubscriberFreeSpins = 3;

  /// The offer of this show: fixed for the first of a level attempt, remote for every later one.
  static AddStepConfig OfferFor(int addStepTimes);
  /// Half the price, ties to even.
  static int DiscountedPrice(int price);
  /// The moves icon of a step count.
  static std::string MovesIcon(int steps);
  /// Which offer board a show carries, by the shop's and the events' state; may store the pick between two.
  static SubInfoType ChooseOfferBoard();
  static int AddStepDrawCost();

  /// The world position of the button that buys moves; the added moves fly from there.
  Vec3 AddStepBtnPos{};

  void OnBackKey() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnUpdate() override;

  void BindButtons();
  void RefreshSubscribeDraw();
  void RefreshAddStep();
  void HideOfferParts();
  void ShowWheelEntry();
  void ShowMovesButton();
  void AddStep();
  void GetAddStepDraw();
  void AddStepByVideo();
  /// Whether the player still has this offer in front of them.
  bool IsCurrentOffer() const;
  void OpenDraw(bool adsMode);
  void OpenShop(const char* source);

  // Offer boards (ui_add_step_boards.cpp)
  void RefreshType();
  void InitSubBoards();
  void RefreshSubBoardsView();
  void HideSubBoards();
  void BuyBeginnerGift();
  Ref<Node> MakeOfferBoard(const char* name, bool keep, Vec3 at);

  Ref<Node> m_add5stepBtn;
  Ref<Node> m_extraBtn;
  Ref<Node> m_addStepDrawBtn;
  Ref<Node> m_addStepDrawTrans;
  Ref<Node> m_add5AdsBtn;
  Ref<Text> m_goldText;
  Ref<Text> m_discountGoldText;
  Ref<Text> m_extraGoldText;
  Ref<Image> m_extraIcon;
  Ref<Image> m_adsIcon;
  Ref<Text> m_drawDiamondCount;
  Ref<Text> m_drawDiamondSubscriteCount;
  Ref<Node> m_moneyAddStepTrans;
  Ref<Node> m_itemAddStepTrans;
  Ref<Node> m_subscribeDiscount;
  Ref<Text> m_itemCount;
  Ref<Node> reduceHeartTip;
  Ref<Node> heartLeft;
  Ref<Node> heartRight;
  Ref<Node> npc;
  Ref<Node> failTip;
  Ref<Node> collectBoard;
  Ref<Node> backToStepLimitBtn;
  MissingTargets m_targets;
  StreakBoards m_streaks;

  AddStepConfig currentConfig;
  SubInfoType m_curType = SubInfoType::None;
  bool m_hasSubscribeDraw = false;
  bool m_useMoney = false;
  bool m_useItem = false;
  bool m_useDraw = false;

  Ref<Node> m_beginnerGiftBoard;
  Ref<Node> m_battlepassBoard;
  Ref<Node> m_subscribeBoard;
  Ref<Node> m_piggyBankBoard;
};

}  // namespace lh
