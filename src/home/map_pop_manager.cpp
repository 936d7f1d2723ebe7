/*
 * Queues windows that want to open over the home map and lets them out one at a time. Producers
 * put entries into numbered slots through SetPopWindowInMap; NeedPopWindowInMap tells whether the
 * map is free and something may pop, and PopWindowInMap opens the first entry allowed. Slots,
 * forced names and the flag that a window has popped live in one shared queue; once the flag is
 * set, only forced names pass until ResetPopTime. The day marks are kept in DB instead, so Clear
 * does not touch them.
 */
#include "home/map_pop_manager.h"

#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map/map_manager.h"
#include "home/story/story_manager.h"
#include "home/windows/ui_next_room.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ui_new_item.h"
#include "home_ui/ui_not_enough_coins.h"
#include "home_ui/ui_privacy_policy.h"
#include "home_ui/ui_rate_us.h"
#include "level_ui/ui_unlock_item.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"

namespace lh {
namespace {

constexpr float kMapTipSeconds = 2;
constexpr const char* kDaySuffix = "PopDay";
constexpr const char* kLogSuffix = "LogEventToday";

bool AutoTesting() {
  return DebugSwitch::Instance && DebugSwitch::Instance->AutoTest;
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

}  // namespace

MapPopManager::Queue& MapPopManager::TheQueue() {
  // Made on first use and shared by all the static methods.
  static Queue queue;
  return queue;
}

// ---- The queue

int MapPopManager::Today() {
  return GlobalVars::TimeNow().DayOfYear();
}

void MapPopManager::MarkPoped(std::string_view name) {
  DB::SetInt(std::string(name) + kDaySuffix, Today());
}

bool MapPopManager::PopedToday(std::string_view name) {
  return DB::GetInt(std::string(name) + kDaySuffix) == Today();
}

// True only if the entry took a slot in this call. The order is a wish: lower slots pop first, and
// a taken slot passes the entry to the next one up.
bool MapPopManager::SetPopWindowInMap(Entry entry, int order, bool onlyOnce, bool forcePop) {
  if (onlyOnce && PopedToday(entry.name)) {
    return false;
  }
  // Also ends the search for a free slot: when every slot from the wished order up is taken, the
  // recursion arrives here and the window is dropped.
  if (order < 0 || order >= kSlots) {
    Log::Error("Too more pop ui in map please check again!" + std::to_string(order));
    return false;
  }
  Queue& queue = TheQueue();
  bool queued = false;
  if (!HasWindow(entry.name)) {
    Entry& slot = queue.m_inMapNeedPopWindows[static_cast<size_t>(order)];
    if (!slot.name.empty()) {
      // With slots 1 and 2 taken, an entry for 1 lands in 3. The inner call also records the
      // force, so this one returns at once.
      return SetPopWindowInMap(std::move(entry), order + 1, onlyOnce, forcePop);
    }
    slot = entry;
    queued = true;
  }
  // Applies to a window that was already queued too: asking again with force upgrades the waiting
  // entry, although the result is false.
  if (forcePop) {
    queue.m_forcePopWindows.Add(entry.name);
  }
  return queued;
}

bool MapPopManager::HasWindow(std::string_view name) {
  for (const Entry& slot : TheQueue().m_inMapNeedPopWindows) {
    // Free slots have an empty name, so an empty query must not match them.
    if (!name.empty() && slot.name == name) {
      return true;
    }
  }
  return false;
}

// The first window of a visit needs no force; after it, the name must be among the forced ones.
bool MapPopManager::MayPop(const Entry& entry) {
  const Queue& queue = TheQueue();
  return !entry.name.empty() && (!queue.m_hadPopInMap || queue.m_forcePopWindows.Contains(entry.name));
}

// The parameter checkInWindow leaves out only the test for an open pop, for a caller that is
// itself inside one; the other obstacles still count.
bool MapPopManager::SomethingCovers(bool checkInWindow) {
  if (FtueManager::Instance && FtueManager::Instance->Working()) {
    return true;
  }
  if (StoryManager::Instance && StoryManager::Instance->HoldsTheHome()) {
    return true;
  }
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  if (state && state->UI.CurrentPop() && !checkInWindow) {
    return true;
  }
  const Ref<UIWindow> curtain = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UILoading") : nullptr;
  // The loading window blocks in every state but Hide and None, so also while it is still on its
  // way in or out.
  if (curtain && curtain->State != UIWindowState::Hide && curtain->State != UIWindowState::None) {
    return true;
  }
  const Ref<UIWindow> rewards = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UINewItem") : nullptr;
  if (rewards && rewards->Activite()) {
    return true;
  }
  return MapManager::CurrentMode() == MapMode::FurnitureSelector;
}

// PopWindowInMap does not look at what covers the map, so this is the check to make before calling
// it.
bool MapPopManager::NeedPopWindowInMap(bool checkInWindow) {
  if (SomethingCovers(checkInWindow)) {
    return false;
  }
  return std::ranges::any_of(TheQueue().m_inMapNeedPopWindows, MayPop);
}

/// A window that cannot be had any more (its layout is missing) gives its turn to the next.
void MapPopManager::PopWindowInMap() {
  Queue& queue = TheQueue();
  for (Entry& slot : queue.m_inMapNeedPopWindows) {
    if (!MayPop(slot)) {
      continue;
    }
    // The slot is emptied before the window is fetched or set up, so an entry is tried once and
    // its slot is free for whatever is queued meanwhile.
    const Entry entry = std::exchange(slot, {});
    MarkPoped(entry.name);
    queue.m_forcePopWindows.Remove(entry.name);
    const Ref<UIWindow> window = entry.fetch ? entry.fetch() : Ref<UIWindow>();
    if (!window) {
      Log::Error("MapPopManager: the window " + entry.name + " could not be had, and does not pop");
      continue;
    }
    // Set only once there is a window: one that could not be had does not use up the visit's
    // unforced turn.
    queue.m_hadPopInMap = true;
    if (entry.setUp) {
      entry.setUp(*window);
    }
    App::Instance->CurentState()->UI.Pop(window);
    // One window per call; the rest wait in their slots.
    return;
  }
}

void MapPopManager::ResetPopTime() {
  TheQueue().m_hadPopInMap = false;
}

bool MapPopManager::RemoveWindow(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  Queue& queue = TheQueue();
  // The name may be forced without holding a slot, so the two are cleared separately. Either way
  // the day is marked, and a later request with onlyOnce is refused today.
  if (queue.m_forcePopWindows.Remove(std::string(name))) {
    MarkPoped(name);
  }
  for (Entry& slot : queue.m_inMapNeedPopWindows) {
    if (slot.name == name) {
      slot = {};
      MarkPoped(name);
      return true;
    }
  }
  return false;
}

// Answers whether the event was already logged today, and marks it on the first call. Asking is
// therefore not free of effect: the second call of a day returns true.
bool MapPopManager::LogEventToday(Ref<UIWindow> window) {
  const std::string key = window->Name + kLogSuffix;
  if (DB::GetInt(key) == Today()) {
    return true;
  }
  DB::SetInt(key, Today());
  return false;
}

void MapPopManager::Clear() {
  TheQueue() = {};
}

// ---- The producers of a visit

void MapPopManager::PopOnToMapState() {
  if (AutoTesting()) {
    return;
  }
  PopUnlockItem();
  RunLiveEventSteps(&LiveEvent::onHomeVisit);
}

void MapPopManager::PopAfterStage() {
  if (AutoTesting()) {
    return;
  }
  PopRateUs();
  RunLiveEventSteps(&LiveEvent::afterLevel);
}

void MapPopManager::PopUnlockItem() {
  if (!GlobalVars::IsActivityBUser()) {
    return;
  }
  const std::vector<int>& levels = LumenhalleApp::SettingData->PreGameBoosterLevelUserB;
  const auto found = std::ranges::find(levels, LocalUser::Current().AvailabeStage);
  if (found == levels.end()) {
    return;
  }
  // The position in the list, not the level, names the item: with levels 5, 9 and 14, a player at
  // 9 gets index 1.
  const int index = static_cast<int>(found - levels.begin());
  const Ref<UIUnlockItem> window = LevelWindows::Get<UIUnlockItem>();
  // Prepared twice: here to learn whether there is an item to show, before a slot is taken, and
  // again in the set-up on the window that pops.
  if (window && window->PrepareItem(index)) {
    SetPopWindowInMap<UIUnlockItem>(1, false, true, [index](UIUnlockItem& made) { made.PrepareItem(index); });
  }
}

// ---- The producers after a level

void MapPopManager::PopRateUs() {
  if (GlobalVars::NeedPopRateUsFirst() || GlobalVars::NeedPopRateUsSecond()) {
    // The high order lets windows in lower slots go first; the force lets it follow them within
    // the same visit.
    SetPopWindowInMap<UIRateUs>(8, false, true);
  }
}

// ---- The producers that features call

namespace {

/// The day the remote flag names for the next levels, or, while it names none, the next release day that the
/// every-level-done window gives, so that the toast never reads without its day.
std::string NextLevelsDay() {
  const std::string remote = CloudFlag::Instance().GetStringFlag("PreUpdateDate");
  return remote.empty() ? UIFinishAllStage::NextReleaseText() : remote;
}

}  // namespace

/// The window belongs to the window manager, not to a state, so that it lasts from the level to the home.
void MapPopManager::PopFinishAllStage() {
  // The window is meant for one time only. The mark in DB sends later calls to the toast with the
  // next release day.
  if (DB::GetInt("PopedFinishAllStage") == 0) {
    Entry entry{.name = TypeName<UIFinishAllStage>(),
                .fetch = [] { return Ref<UIWindow>(UIWindowManager::Instance->Get<UIFinishAllStage>()); }};
    SetPopWindowInMap(std::move(entry), 1, true, true);
    DB::SetInt("PopedFinishAllStage", 1);
    return;
  }
  UIWindowManager::Instance->Get<UIGameTips>()->SetMapPopTips(Format(Localized("Tip_NextUpdateTime"), NextLevelsDay()),
                                                              kMapTipSeconds, false);
}

/// Consent is asked for in the window, and only given there: without the window nothing is stored or sent, and the
/// next visit asks again.
void MapPopManager::PopGdprWindow() {
  if (!LevelWindows::Get<UIPrivacyPolicy>()) {
    Log::Warning("MapPopManager: the consent window could not be made; consent is asked for again later");
    return;
  }
  SetPopWindowInMap<UIPrivacyPolicy>(1, true, false, [](UIPrivacyPolicy& window) {
    // The texts' addresses are read from the skin when the window pops, not when it is queued.
    window.SetPrivacyPolicy(true, App::Skin().Url_UserService, App::Skin().Url_PrivacyPolicy);
  });
}

void MapPopManager::PopUnlockNewStage() {
  SetPopWindowInMap<UINextRoom>(5, true, false);
}

}  // namespace lh
