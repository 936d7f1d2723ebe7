#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"

namespace lh {

class UINewItem;

/// Where the grant in hand stands. While it is `PlayAnimation` the home panel ignores taps.
LH_ENUM(RewardFlow, None, HasSavedToLocal, PlayAnimation, Success);

/// The one road of every grant. An append credits the player at once and adds the amount to what is waiting to be
/// shown; `Show` then presents all of it together in the reward window, which resets the manager when it is done and
/// runs the grant's one completion callback. A presentation cut short takes nothing back.
///
/// There is one grant in hand for the whole game: two features that credit before one `Show` are shown together.
class GameRewardManager : public Tracked {
 public:
  /// One counter for each item that can be given, `GameItem` 0 to 16.
  static constexpr size_t kItemKinds = 17;
  /// The origin that stands for none: the window's entries then appear in place instead of jumping out.
  static constexpr Vec3 defaultPos{999, 999, 999};
  static constexpr std::string_view kDefaultAgile = "Reward_Jump";

  /// The first one that was made.
  static inline Ref<GameRewardManager> Instance;

  GameRewardManager();

  // Credits. An empty source is logged and credited all the same; a negative amount, or an item outside the
  // counters, is logged and left out.

  GameRewardManager& AppendCoins(int count, std::string_view source);
  GameRewardManager& AppendMoney(int count, std::string_view sources);
  /// An unlimited item runs `timelimit` minutes longer; any other goes to the inventory, for that long if not 0.
  void AppendItem(GameItem item, int count, int timelimit, std::string_view source);
  void AppendBackGround(int id, std::string_view source);

  // How the next presentation looks. `Finished` puts all of them back.

  GameRewardManager& FromPos(Vec3 position);
  GameRewardManager& Mask(bool active);
  GameRewardManager& RefreshResources(bool refreshRes);
  GameRewardManager& RewardAgile(std::string agileName);
  /// Throws while another one waits: a grant has one ending.
  GameRewardManager& OnAllComplete(Action action);

  /// Opens the reward window by that mode; `None` only readies it, for a caller that opens it itself. With nothing
  /// waiting it logs, closes the caller's pop-up in `Pop` mode, where the window would have replaced it, and ends.
  /// A pop-up that the screen cannot take now (it is changing, a curtain is down, the window under it is on its way
  /// out, or a level's end has the turn) waits in the home's queue instead; the grant is the player's either way.
  void Show(WindowMode mode);
  /// The reward window calls it when it goes without the tap that ends it: replaced by another pop-up, or gone with
  /// its state. What it showed waits in the home's queue, as if the screen could not have taken it.
  void CutShort();
  /// Forgets the totals and the settings; the window calls it when it is done.
  void Finished();
  bool HasReward() const;
  /// Counts the presentations begun, so that what ends one late ends only its own.
  int PresentationNumber() const { return m_presentations; }
  /// Ends that presentation, if it is still the one in hand, as its window would have: for flights that were dropped
  /// on the way.
  void EndPresentation(int presentation, Action onComplete);
  /// The current state's reward window, made if need be.
  Ref<UINewItem> GetRewardWindow() const;

  int GetCoins() const { return m_coins; }
  int GetMoneys() const { return m_moneys; }
  const std::array<int, kItemKinds>& GetItems() const { return m_items; }
  const std::vector<int>& GetBackGrounds() const { return m_backGrounds; }

  // Prize tables. A draw takes the first entry whose running sum of weights is above a whole number drawn below the
  // total; entry 0 when every weight is 0.

  /// The drawn entry's rewards, which belong to the table; null for an empty table.
  static const std::vector<CommonReward>* GetRandomReward(const std::vector<RandomCommonReward>& table,
                                                          int& rewardIndex);
  static const std::vector<CommonReward>* GetRandomReward(const std::vector<RandomCommonReward>& table);
  /// How often each entry comes up in so many draws, on average.
  static std::vector<float> GetExpectCount(const std::vector<RandomCommonReward>& table, int randomCount);

  RewardFlow Flow = RewardFlow::None;
  int m_coins = 0;
  int m_moneys = 0;
  /// A count, or minutes for an unlimited item.
  std::array<int, kItemKinds> m_items{};
  /// In the order given, repeats kept.
  std::vector<int> m_backGrounds;

  Vec3 m_fromPos = defaultPos;
  bool m_refreshRes = true;
  bool m_showMask = true;
  std::string m_rewardAgile{kDefaultAgile};
  Action m_onComplete;

 private:
  /// Its first slot: what was credited comes before the home's own offers.
  static constexpr int kHomeQueueOrder = 0;

  int m_presentations = 0;

  void BeginPresentation();
  void ShowNothing(WindowMode mode);
  void ShowAtHome();
  void EndForTheCaller();
  void PrepareWindow(UINewItem& window) const;
};

}  // namespace lh
