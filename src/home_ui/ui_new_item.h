#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/math.h"

namespace lh {

class Button;
class Image;
class Particles;
class Text;

/// Shows what the player has just been given: gems, coins, items, unlimited time and board backgrounds, up to sixteen
/// in one or two rows, over a dim with fireworks. A tap ends it; on the home screen, and for gems in a level, the
/// entries then fly to their counters on the home panel, and otherwise the window just closes.
///
/// It credits nothing: the reward manager has done that already and keeps the totals that this window reads. The
/// manager sets it up through the five setters and opens it; when it is done it resets the manager and runs its copy
/// of the grant's completion callback, once.
class UINewItem final : public UIWindow {
 public:
  static constexpr int kSlotCount = 16;

  UINewItem& FromPos(Vec3 position);
  UINewItem& Mask(bool showMask);
  UINewItem& RewardAgile(std::string agileName);
  UINewItem& OnGetRewardComplete(Action callback);
  UINewItem& RefreshResource(bool refreshRes);

  /// Builds the entries from the manager's totals and lays them out.
  void RefreshRewardPos();
  /// The tap that ends the presentation.
  void PlayRewardsAnimation();
  /// Sends the entries to their counters; the gems go to `diamondPos`.
  void PlayFlyEffect(DVec3 diamondPos);

  /// The space between neighbours in a row of so many entries; 0 for a count that has none.
  static int GetDeltaDistance(int count);
  /// Where entry `index` of `count` sits in the entries' container.
  static Vec2 SlotPosition(int index, int count);

 private:
  struct Slot {
    Ref<Node> node;
    Ref<Image> image;
    Ref<Text> count;
    Ref<Node> glow;
    std::string sprite;
  };
  /// What the flights of one presentation share. It lives on in the flights if the window goes first, since the
  /// reward manager must be reset and the callback run all the same.
  struct Flights;

  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBackKey() override;
  EShowSoundType GetShowSoundType() override { return EShowSoundType::NewItem; }

  void AddEntry(const std::string& sprite, const std::string& countText, ResType kind, bool fitIcon);
  void AddItemEntries();
  void ShowSlots();
  void FitRows();
  void JumpSlots();
  bool HasFromPos() const;
  bool CanFly() const;
  void FlyToCounters();
  void EndWithoutFlight();
  void HideGlows();
  void CloseWindow();
  void HandOverUntapped();
  void StartEntryFlight(size_t index, ResType kind, DVec3 diamondPos, const std::shared_ptr<Flights>& flights);
  void FlyDiamonds(const Slot& slot, DVec3 target, const std::shared_ptr<Flights>& flights);
  void FlyEntry(const Slot& slot, ResType kind, const std::shared_ptr<Flights>& flights);
  void ResetFireworks();
  void FireDueFireworks();

  Ref<Node> itemBoard;
  std::array<Slot, kSlotCount> m_slots;
  Ref<Node> tapToContinue;
  Ref<Image> mask;
  Ref<Button> getBtn;
  std::vector<ResType> itemTypeArr;
  std::vector<Ref<Particles>> m_fireWorks;
  Action m_onGetRewardComplete;
  int m_totalGetCount = 0;
  Vec3 m_fromPos{999, 999, 999};
  bool m_showMask = true;
  std::string m_rewardAgile;
  bool m_refreshRes = true;
  bool m_startFireWork = false;
  float m_totleTime = 0;
  std::vector<int> m_loopTime;
  /// A presentation ends once, whether by a tap or by the back key.
  bool m_tapped = false;
};

}  // namespace lh
