#include "events/rewards/game_reward_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "events/infinite_item/infinite_item_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/safe_call.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map_pop_manager.h"
#include "home_ui/ui_new_item.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"
#include "shell/game_pop_manager.h"
#include "shell/states/map_state_selector.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr std::string_view kLogTag = "GameRewardManager";
constexpr std::string_view kNoName = "Empty";

void CheckSource(std::string_view source) {
  if (IsBlank(source)) {
    GameDebug::LogError(kLogTag, "没有设置奖励来源!");
  }
}

/// A mail or a remote table may carry anything; what cannot be counted is left out rather than shown or taken away.
bool IsSound(int amount, std::string_view what, std::string_view source) {
  if (amount >= 0) {
    return true;
  }
  GameDebug::LogError(kLogTag, std::string(what) + " of " + std::to_string(amount) + " from \"" + std::string(source) +
                                   "\" left out: an amount cannot be negative");
  return false;
}

bool IsCountedItem(GameItem item, std::string_view source) {
  const auto index = static_cast<size_t>(item);
  if (index < GameRewardManager::kItemKinds) {
    return true;
  }
  GameDebug::LogError(kLogTag, "Item " + std::to_string(static_cast<int>(item)) + " from \"" + std::string(source) +
                                   "\" left out: it is no item that can be given");
  return false;
}

Ref<State> CurrentState() {
  return App::Instance ? App::Instance->CurentState() : nullptr;
}

std::string NameOf(const Ref<UIWindow>& window) {
  return window ? window->Name : std::string(kNoName);
}

/// The curtain that comes down over the whole screen while it changes.
constexpr std::string_view kCurtain = "UILoading";

bool IsCurtainDown() {
  const Ref<UIWindow> curtain = UIWindowManager::Instance ? UIWindowManager::Instance->Get(kCurtain) : nullptr;
  return curtain && curtain->Activite();
}

/// The windows that lead on from a level's end or to a level's start, which a pop-up would take the place of for
/// good: nobody would be left to go on.
constexpr std::string_view kWindowsThatLeadOn[] = {"UIGameWin", "UIStage"};

/// A level's end has the turn while its windows wait to follow each other.
bool HasTheTurn(const Ref<UIWindow>& current) {
  return GamePopManager::NeedPopWindowOnGameEnd() || (current && std::ranges::count(kWindowsThatLeadOn, current->Name));
}

/// Whether a pop-up may show over the screen as it stands: not while it changes, nor over a window on its way out or
/// one that leads on.
bool ScreenTakesPopUp(const State& state) {
  if (App::Flow() != App::AppFlow::StateNormal || !state.IsLoadComplete() || IsCurtainDown()) {
    return false;
  }
  const Ref<UIWindow> current = state.UI.CurrentPop();
  return !HasTheTurn(current) && (!current || current->Activite());
}

/// The weight sums entry by entry; the last is the total.
std::vector<int> RunningSums(const std::vector<RandomCommonReward>& table) {
  std::vector<int> sums;
  int sum = 0;
  for (const RandomCommonReward& entry : table) {
    sum += entry.weight;
    sums.push_back(sum);
  }
  return sums;
}

}  // namespace

GameRewardManager::GameRewardManager() {
  if (!Instance) {
    Instance = this;
  }
}

GameRewardManager& GameRewardManager::AppendCoins(int count, std::string_view source) {
  CheckSource(source);
  if (IsSound(count, "Coins", source)) {
    m_coins += count;
    LocalUser::Current().AddCoin(count, source);
    Flow = RewardFlow::HasSavedToLocal;
  }
  return *this;
}

GameRewardManager& GameRewardManager::AppendMoney(int count, std::string_view sources) {
  CheckSource(sources);
  if (IsSound(count, "Gems", sources)) {
    m_moneys += count;
    LocalUser::Current().AddMoney(count, sources);
    Flow = RewardFlow::HasSavedToLocal;
  }
  return *this;
}

void GameRewardManager::AppendItem(GameItem item, int count, int timelimit, std::string_view source) {
  CheckSource(source);
  if (!IsCountedItem(item, source) || !IsSound(count, "Items", source) || !IsSound(timelimit, "Minutes", source)) {
    return;
  }
  int& counter = m_items[static_cast<size_t>(item)];
  if (GameUitil::IsInfiniteItem(item)) {
    counter += timelimit;
    InfiniteItemManager::StartInfiniteItem(item, timelimit, source);
  } else {
    counter += count;
    GameUserItemManager::Instance->AddItem(item, count, timelimit, source);
  }
  Flow = RewardFlow::HasSavedToLocal;
}

void GameRewardManager::AppendBackGround(int id, std::string_view source) {
  CheckSource(source);
  m_backGrounds.push_back(id);
  GameUserItemManager::Instance->AddBackGround(id, source);
  Flow = RewardFlow::HasSavedToLocal;
}

GameRewardManager& GameRewardManager::FromPos(Vec3 position) {
  m_fromPos = position;
  return *this;
}

GameRewardManager& GameRewardManager::Mask(bool active) {
  m_showMask = active;
  return *this;
}

GameRewardManager& GameRewardManager::RefreshResources(bool refreshRes) {
  m_refreshRes = refreshRes;
  return *this;
}

GameRewardManager& GameRewardManager::RewardAgile(std::string agileName) {
  m_rewardAgile = std::move(agileName);
  return *this;
}

GameRewardManager& GameRewardManager::OnAllComplete(Action action) {
  if (m_onComplete) {
    throw std::logic_error("不要在OnAllComplete中继续调用OnAllComplete!");
  }
  m_onComplete = std::move(action);
  return *this;
}

bool GameRewardManager::HasReward() const {
  return m_coins > 0 || m_moneys > 0 || std::ranges::any_of(m_items, [](int counter) { return counter != 0; }) ||
         !m_backGrounds.empty();
}

Ref<UINewItem> GameRewardManager::GetRewardWindow() const {
  const Ref<State> state = CurrentState();
  return state ? state->UI.Get<UINewItem>() : nullptr;
}

void GameRewardManager::Show(WindowMode mode) {
  const Ref<State> state = CurrentState();
  // Without a state there is no window to show them in either.
  if (!HasReward() || !state) {
    ShowNothing(mode);
    return;
  }
  const bool popsUp = mode == WindowMode::Pop || mode == WindowMode::PopSub;
  if (popsUp && !ScreenTakesPopUp(*state)) {
    ShowAtHome();
    return;
  }
  PrepareWindow(*state->UI.Get<UINewItem>());
  switch (mode) {
    case WindowMode::Pop:
      state->UI.Pop<UINewItem>();
      break;
    case WindowMode::PopSub:
      state->UI.PopSub<UINewItem>();
      break;
    case WindowMode::Normal:
      state->UI.Show<UINewItem>();
      break;
    case WindowMode::None:
      break;
  }
  BeginPresentation();
}

void GameRewardManager::BeginPresentation() {
  Flow = RewardFlow::PlayAnimation;
  ++m_presentations;
}

void GameRewardManager::EndPresentation(int presentation, Action onComplete) {
  if (presentation != m_presentations || Flow != RewardFlow::PlayAnimation) {
    return;
  }
  Finished();
  SafeCall::Call(onComplete);
}

void GameRewardManager::ShowNothing(WindowMode mode) {
  const Ref<State> state = CurrentState();
  const Ref<UIWindow> current = state ? state->UI.CurrentPop() : nullptr;
  const std::string currentName = NameOf(current);
  const std::string fromName = current && current->PopFrom ? current->PopFrom->Name : std::string(kNoName);
  if (mode == WindowMode::Pop && current) {
    // The reward window would have taken its place.
    state->UI.ClosePop();
  }
  GameDebug::LogError(kLogTag, "Empty reward! CurrentPop " + currentName + " PopFrom " + fromName);
  SafeCall::Call(m_onComplete);
  Flow = RewardFlow::Success;
  Finished();
}

// Credited already, so the showing may wait for the next visit home: the home's queue pops it once nothing covers the
// home, at once if nothing does now. The caller goes on now, since it cannot wait for a visit home.
void GameRewardManager::ShowAtHome() {
  EndForTheCaller();
  MapPopManager::SetPopWindowInMap<UINewItem>(kHomeQueueOrder, false, true, [](UINewItem& window) {
    if (Instance) {
      Instance->PrepareWindow(window);
      Instance->BeginPresentation();
    }
  });
  const Ref<State> state = CurrentState();
  if (state && MapStateSelector::IsMapState(state) && ScreenTakesPopUp(*state) &&
      MapPopManager::NeedPopWindowInMap(false)) {
    MapPopManager::PopWindowInMap();
  }
}

// The grant's ending runs once, for whoever asked for the showing; a later grant may then have one of its own.
void GameRewardManager::EndForTheCaller() {
  Flow = RewardFlow::HasSavedToLocal;
  Action ending = std::exchange(m_onComplete, nullptr);
  SafeCall::Call(ending);
}

void GameRewardManager::CutShort() {
  if (HasReward()) {
    ShowAtHome();
  }
}

void GameRewardManager::PrepareWindow(UINewItem& window) const {
  window.FromPos(m_fromPos)
      .Mask(m_showMask)
      .OnGetRewardComplete(m_onComplete)
      .RewardAgile(m_rewardAgile)
      .RefreshResource(m_refreshRes);
}

void GameRewardManager::Finished() {
  // Shown by some other road by now: a window waiting at home would show nothing.
  MapPopManager::RemoveWindow(TypeName<UINewItem>());
  Flow = RewardFlow::Success;
  m_coins = 0;
  m_moneys = 0;
  m_fromPos = defaultPos;
  m_rewardAgile = kDefaultAgile;
  m_onComplete = nullptr;
  m_refreshRes = true;
  m_showMask = true;
  m_items.fill(0);
  m_backGrounds.clear();
}

const std::vector<CommonReward>* GameRewardManager::GetRandomReward(const std::vector<RandomCommonReward>& table,
                                                                    int& rewardIndex) {
  rewardIndex = 0;
  if (table.empty()) {
    return nullptr;
  }
  const std::vector<int> sums = RunningSums(table);
  const int drawn = Random::Range(0, sums.back());
  const auto found = std::ranges::upper_bound(sums, drawn);
  rewardIndex = found == sums.end() ? 0 : static_cast<int>(found - sums.begin());
  return &table[static_cast<size_t>(rewardIndex)].rewards;
}

const std::vector<CommonReward>* GameRewardManager::GetRandomReward(const std::vector<RandomCommonReward>& table) {
  int rewardIndex = 0;
  return GetRandomReward(table, rewardIndex);
}

std::vector<float> GameRewardManager::GetExpectCount(const std::vector<RandomCommonReward>& table, int randomCount) {
  const std::vector<int> sums = RunningSums(table);
  const float total = sums.empty() ? 0.0f : static_cast<float>(sums.back());
  std::vector<float> counts;
  for (const RandomCommonReward& entry : table) {
    counts.push_back(static_cast<float>(entry.weight) / total * static_cast<float>(randomCount));
  }
  return counts;
}

}  // namespace lh
