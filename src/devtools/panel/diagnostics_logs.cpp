// The panel's tests that write to the log: the odds of the prize tables, the settings of the extra-move wheels and of
// the ads, the advertising identifier, and the ad bridge's reading of revenue.

#include <stdexcept>
#include <vector>

#include "devtools/panel/diagnostics_texts.h"
#include "devtools/panel/ui_develop.h"
#include "events/daily_reward/daily_reward_setting.h"
#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "events/suprise_chest/suprise_chest_setting.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/clipboard_helper.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/mediation/torvinex_ads.h"
#include "stage/config/add_step_draw_setting.h"

namespace lh {
namespace diagnostics {
namespace {

constexpr std::string_view kIDFAStateKey = "IDFAState";
// Counted from zero: the third piece, so a message needs at least three.
constexpr int kRevenuePieceIndex = 2;
/// Expected counts out of `kDraws` become percents.
constexpr float kDrawsPerPercent = kDraws / 100.0f;

}  // namespace

// Logs one line per entry, numbered from 0. The percentage divides the expected count by 1000, a
// hundredth of the 100000 draws: an expected 25000 becomes 25.00%. The counts are calculated by
// GameRewardManager, and an empty result gives an empty text.
std::string DrawOdds(const std::vector<RandomCommonReward>& table) {
  const std::vector<float> expected = GameRewardManager::GetExpectCount(table, kDraws);
  std::string lines;
  for (size_t index = 0; index < expected.size(); ++index) {
    lines += Format("期望 {0} 的次数为 {1}概率为 {2}%.\n", index, expected[index],
                    ToText(expected[index] / kDrawsPerPercent, "F2"));
  }
  return lines;
}

// For "a|b|0.5&c" the third piece is "0.5&c", and its part before the '&' is "0.5". The result is
// still text, so that TestToDouble can hand it to either parser.
std::string RevenuePiece(std::string_view message) {
  const std::vector<std::string> pieces = Split(message, '|');
  // Checked before the index is used, as reading past the end of the vector would be undefined
  // behaviour.
  if (pieces.size() <= kRevenuePieceIndex) {
    throw std::out_of_range(Format("{0} pieces, where the third is the revenue", pieces.size()));
  }
  return Split(pieces[kRevenuePieceIndex], '&').front();
}

// HasKey tells a state that was never stored from a stored 0, which GetInt alone could not show.
std::string IDFAState() {
  return DB::HasKey(kIDFAStateKey) ? "state:" + ToText(DB::GetInt(kIDFAStateKey)) : "state:null";
}

}  // namespace diagnostics

namespace {

constexpr std::string_view kTag = "UIDevelop";

// The order of the list decides when several toggles are on: the first wins and the rest are
// ignored. Missing toggles count as off, and null means that none is on.
const std::vector<RandomCommonReward>* FirstTableSwitchedOn(
    std::initializer_list<std::pair<const Ref<Toggle>*, const std::vector<RandomCommonReward>*>> tables) {
  for (const auto& [toggle, table] : tables) {
    if (*toggle && (*toggle)->IsOn()) {
      return table;
    }
  }
  return nullptr;
}

}  // namespace

// The table is passed on by address, straight from the setting records, without a copy. With no
// toggle on, nothing is logged.
void UIDevelop::DrawProbabilities() {
  const LumenhallSettingData& settings = LumenhallSettingData::Current();
  const AddStepDrawSetting& addStep = AddStepDrawSetting::Instance();
  const std::vector<RandomCommonReward>* table = FirstTableSwitchedOn({
      {&m_toggleDailyReward, &settings.Record(dailyRewardSetting).m_dailyRewardConfigs},
      {&m_toggleAddStepDraw, &addStep.m_configs},
      {&m_toggleAddStepDrawAds, &addStep.m_adsConfigs},
      {&m_toggleSupriseChest, &settings.Record(supriseChestSetting).m_supriseChestRewards},
      {&m_toggleLuckyDrawNormal, &settings.Record(luckyDrawRewardConfig).m_normalConfigs},
      {&m_toggleLuckyDrawAds, &settings.Record(luckyDrawRewardConfig).m_adsConfigs},
  });
  if (table) {
    GameDebug::Log(Name, diagnostics::DrawOdds(*table));
  }
}

void UIDevelop::DumpAddStepConfig() {
  GameDebug::Log(Name, ToJsonText(AddStepDrawSetting::Instance()));
}

void UIDevelop::LogAdUnits() {
  for (const auto& assetUnit : LumenhallSettingData::Current().Record(adsPlaySetting).logicUnits) {
    // The asset's list only supplies the logic points; what is logged is the unit that GetUnit
    // finds for each, and a point without one is left out.
    if (const auto unit = AdsPlaySetting::GetUnit(assetUnit->logicPoint)) {
      GameDebug::Log(Name, ToJsonText(*unit));
    }
  }
}

void UIDevelop::RefreshIDFA() {
  if (m_textIDFA) {
    m_textIDFA->SetText(GlobalVars::IDFA);
  }
  if (m_textIDFAState) {
    m_textIDFAState->SetText(diagnostics::IDFAState());
  }
}

// Copies the text as shown in the panel, which RefreshIDFA filled, or an empty string if the panel
// has no such text.
void UIDevelop::CopyIDFA() {
  ClipboardHelper::Copy(m_textIDFA ? m_textIDFA->GetText() : std::string());
}

// Logs each stage before the next one runs, so the last line shows how far a message got. For
// "a|b", RevenuePiece throws, and the log holds the full value and then the error, with no piece
// or number.
void UIDevelop::TestToDouble(bool bridgeParser) {
  const std::string message = m_inputTestToDouble1 ? m_inputTestToDouble1->Value() : std::string();
  try {
    GameDebug::Log(kTag, "Full value is " + message);
    const std::string piece = diagnostics::RevenuePiece(message);
    GameDebug::Log(kTag, "Value for double is " + piece);
    // Both parsers get the identical piece, so pressing the two buttons in turn compares their
    // readings.
    const double value = bridgeParser ? TorvinexADS::StringToDouble(piece) : Parse<double>(piece);
    GameDebug::Log(kTag, "Double value is " + ToText(value));
  } catch (const std::exception& error) {
    GameDebug::LogError(kTag, message + ":" + error.what());
  }
}

}  // namespace lh
