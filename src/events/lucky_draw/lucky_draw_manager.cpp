/*
 * Decides what a spin of the wheel gives and credits it in the same call. The three prize tables
 * are copied from the settings on construction, and DetectActive later sets whether the wheel is
 * open. OnDraw reads moneyDraw to choose a table, so the window sets that flag before each draw.
 * The stored spin count picks out the few spins whose slot is fixed.
 */
#include "events/lucky_draw/lucky_draw_manager.h"

#include <array>
#include <utility>

#include "events/common/event_gate.h"
#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "LuckyDrawManager";

/// The spins that stop on a fixed slot, by the number of spins made before them: the 6th and the 51st stop on
/// slot 6, the 11th on slot 2.
struct FixedSpin {
  int spinsBefore;
  int slot;
};
constexpr std::array<FixedSpin, 3> kFixedSpins{{{5, 6}, {10, 2}, {50, 6}}};

// Returned by reference when there are no settings, so it has to outlive the call. Its tables are
// empty.
const LuckyDrawRewardSetting kNoSettings;

const LuckyDrawRewardSetting& Settings() {
  return LumenhalleApp::SettingData ? LumenhalleApp::SettingData->Record(luckyDrawRewardConfig) : kNoSettings;
}

}  // namespace

LuckyDrawManager::LuckyDrawManager()
    : m_normalRewards(Settings().m_normalConfigs),
      m_adsRewards(Settings().m_adsConfigs),
      m_bUserRewards(Settings().m_bUserConfigs) {
  if (!instance) {
    instance = this;
  }
}

void LuckyDrawManager::DetectActive() {
  // Cleared first, so that a home entry without settings leaves the wheel closed.
  m_isActive = false;
  if (!LumenhalleApp::SettingData) {
    return;
  }
  const LumenhallSettingData& settings = *LumenhalleApp::SettingData;
  m_isActive = EventGate::IsOpen(ModuleSwitch::Instance().Get("LuckyDraw"), settings.OpenLuckyDrawLevel,
                                 settings.OpenLuckyDrawLevelUserB);
}

bool LuckyDrawManager::HaveAdsDrawChance(bool track) const {
  return AdsPlaySetting::IsActive(kAdsPoint, track);
}

int LuckyDrawManager::Price() {
  return GlobalVars::IsActivityBUser() ? kPriceUserB : kPrice;
}

// Compares with the spins already made: a count of 10 gives slot 2, while 11 matches no entry and
// gives -1.
int LuckyDrawManager::FixedSlot(int count) {
  for (const FixedSpin& spin : kFixedSpins) {
    if (spin.spinsBefore == count) {
      return spin.slot;
    }
  }
  return -1;
}

const std::vector<RandomCommonReward>& LuckyDrawManager::TableOfThisSpin() const {
  if (GlobalVars::IsActivityBUser()) {
    return m_bUserRewards;
  }
  return moneyDraw ? m_normalRewards : m_adsRewards;
}

int LuckyDrawManager::OnDraw() {
  const int count = DB::GetInt(KEY_DRAW_COUNT, 0);
  DB::SetInt(KEY_DRAW_COUNT, count + 1);
  // The count from before this spin is used, so the 6th spin looks up 5. Group B has no fixed
  // spins.
  const int fixed = GlobalVars::IsActivityBUser() ? -1 : FixedSlot(count);
  int slot = fixed;
  const std::vector<CommonReward>* prizes = nullptr;
  // A fixed slot beyond the end of the normal table falls through to a random draw.
  if (fixed >= 0 && fixed < static_cast<int>(m_normalRewards.size())) {
    prizes = &m_normalRewards[static_cast<size_t>(fixed)].rewards;
  } else {
    // Replaces the -1 of a random spin, because the window uses the returned slot as an array
    // index.
    slot = 0;
    prizes = GameRewardManager::GetRandomReward(TableOfThisSpin(), slot);
  }
  if (!prizes) {
    GameDebug::LogError(kTag, "the prize table of this spin is empty: nothing is credited");
    return slot;
  }
  for (const CommonReward& prize : *prizes) {
    prize.Accept(kSource);
  }
  return slot;
}

}  // namespace lh
