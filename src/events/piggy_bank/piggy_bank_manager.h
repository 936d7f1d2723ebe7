#pragma once

#include <array>
#include <string>

#include "platform/core/ref.h"

namespace lh {

/// The piggy bank, which wins fill with gems and a purchase breaks open. Three piggies follow each other, each bigger
/// than the last; the player's piggy and the levels won into it are `LocalUser::PiggyLevel` and `PiggyPassStage`.
class PiggyBankManager : public Tracked {
 public:
  static inline Ref<PiggyBankManager> instance;
  static constexpr int kPiggies = 3;
  /// Wins that fill each piggy.
  static constexpr std::array<int, kPiggies> needLevel = {20, 25, 40};

  PiggyBankManager() { instance = this; }

  // TODO(events): the gate, and its periodic reset.
  void DetectActive() {}
  bool IsActive() const { return false; }
  void CheckReset();
  // TODO(events): the levels passed into the piggy, and its level.
  void SetPiggyPassStage(int /*stage*/) {}
  void SetPiggyLevel(int level);

  // TODO(events): the gems in the bank, from the player's piggy and the levels won into it.
  int CurDiamondCount() const { return 0; }
  bool Full() const { return false; }
  /// Full enough to be bought.
  bool CanBuy() const { return false; }
  static std::array<int, kPiggies> maxReward();
  int CurAddCount() const;
  int PiggyGameDiamondCount() const;
  bool NeedPlayFullEffect() const;
  float CurProgress() const;

  /// What the home panel plays for the bank when it next shows.
  bool needPlayAddAnimWhenHudShow = false;
  bool needPlayFullEffectWhenHudShow = false;

  // TODO(events): buying the bank, and the bank bought: emptied, and on to its next level.
  bool BuyPiggyBank();
  void OnBuySuccess() {}

  // TODO(events): the periodic reset's countdown, and the developer panel's operations.
  static bool OpenResetPiggyBank();
  std::string GetResetTimeStr() const;
  void Reset();
  void DevelopFullPiggy();
};

}  // namespace lh
