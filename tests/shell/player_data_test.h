#pragma once

#include <string>
#include <vector>

#include "cloud/cloud_login_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "home/user_chapter_manager.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/time.h"
#include "platform/services/journal.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "support/engine_test.h"

namespace lh {

/// The fixture of tests about the player's data: no boot and no content, only plain settings and the managers that the
/// profile calls. It is Saturday, 31 January 2026, and the day's login is counted.
class PlayerDataTest : public EngineTest {
 protected:
  PlayerDataTest() {
    WallClock::Set(DateTime(2026, 1, 31, 9));
    App::LastLoginDay = WallClock::Now().DayOfYear();
    LumenhalleApp::SettingData = m_settings;
    GA::SetActive(true);
    FireBaseDimension::state = DependencyStatus::Available;
  }

  /// Lets the queues run dry, and returns what a service was sent since the last call: each name, followed by the
  /// values, as in "Resources:Get:TotalCoins 5".
  std::vector<std::string> TakeReports(std::string_view service) {
    constexpr int kFramesToRunDry = 200;
    for (int i = 0; i < kFramesToRunDry; ++i) {
      Time::Advance(Time::kLongestDelta);
      GA::Update();
      FireBaseDimension::Update();
    }
    std::vector<std::string> reports;
    for (const JournalEntry& entry : Journal::Events().Read()) {
      if (entry.service == service) {
        reports.push_back(Describe(entry));
      }
    }
    const size_t taken = std::exchange(m_taken[std::string(service)], reports.size());
    return {reports.begin() + taken, reports.end()};
  }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();

 private:
  static std::string Describe(const JournalEntry& entry) {
    std::string text = entry.name;
    for (const auto& [name, value] : entry.values) {
      if (name != "LT" && name != "Lv") {
        text += " " + EventValueText(value);
      }
    }
    return text;
  }

  CloudLoginManager m_cloud;
  UserChapterManager m_chapters;
  FestivalManager m_festivals;
  OrderedMap<std::string, size_t> m_taken;
};

}  // namespace lh
