#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/ref.h"

namespace lh {

struct PurchaseOrder;

/// The piggy bank, which wins fill with gems and a purchase breaks open. Three piggies follow each other, each bigger
/// than the last; the player's piggy and the levels won into it are `LocalUser::PiggyLevel` and `PiggyPassStage`.
/// Once the third is bought the event ends, unless the remote periodic reset starts the row again.
class PiggyBankManager : public Tracked {
 public:
  static inline Ref<PiggyBankManager> instance;
  static constexpr int kPiggies = 3;
  /// Wins that fill each piggy.
  static constexpr std::array<int, kPiggies> needLevel = {20, 25, 40};
  /// The share of its capacity from which a piggy can be bought.
  static constexpr float kBuyableShare = 0.6f;
  static constexpr const char* kResetCountDown = "PiggyBankReset";

  PiggyBankManager() { instance = this; }

  /// Open while the switch and the level allow it and a piggy of the row is left; runs the periodic reset first.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// With the remote reset on and its countdown over: starts the next period and empties the piggy.
  void CheckReset();
  void SetPiggyPassStage(int stage);
  void SetPiggyLevel(int level);

  /// The capacity of each piggy: the second one's depends on a remote test.
  static std::array<int, kPiggies> maxReward();
  /// Gems per won level of the current piggy; 0 past the row.
  int CurAddCount() const;
  /// Gems in the piggy now; 0 past the row.
  int CurDiamondCount() const;
  /// The gems before the last won level, from which the level-end window counts up.
  int PiggyGameDiamondCount() const;
  /// The piggy was already full before the last won level.
  bool NeedPlayFullEffect() const;
  bool Full() const;
  /// The share of the current piggy's capacity filled; 0 past the row.
  float CurProgress() const;
  /// Full enough to be bought.
  bool CanBuy() const { return CurProgress() >= kBuyableShare; }
  /// The shop item that sells the current piggy: its level + 15.
  int CurShopItemId() const;
  /// The purchase code of that shop item; none when the catalogue lacks it.
  std::optional<int> CurPurchaseCode() const;

  /// What the home panel plays for the bank when it next shows.
  bool needPlayAddAnimWhenHudShow = false;
  bool needPlayFullEffectWhenHudShow = false;

  /// Starts buying the current piggy; false, with a tip or a message, when it is not full enough or not on sale.
  bool BuyPiggyBank();
  /// The piggy bought, now or by a late order: on to the next, empty.
  void OnBuySuccess();

  /// The remote flag that turns the periodic reset on.
  static bool OpenResetPiggyBank();
  /// What is left of the reset's period, with its days.
  std::string GetResetTimeStr() const;
  // The developer panel's.
  void Reset();
  void DevelopFullPiggy();

 private:
  void OnOrder(const PurchaseOrder& order);
  bool m_isActive = false;
};

}  // namespace lh
