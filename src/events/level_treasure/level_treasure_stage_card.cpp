// The level treasure's card beside the level-start window's panel: the levels won towards the chest, and the time
// left today. A tap opens the treasure's window over the level start.

#include <algorithm>
#include <string>

#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/level_treasure/ui_level_treasure.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "home/stage_card_kit.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using namespace stage_card;

// The window hands over its nodes once in Bind, and Refresh and Update then work on the kept
// references. The text and image references are tested in Refresh because a layout may lack them.
class LevelTreasureCard final : public StageCard {
 public:
  bool IsWanted() const override { return IsOn(LevelTreasureManager::instance); }

  void Bind(UIWindow& window, const Ref<Node>& board) override {
    treasureObj = board;
    OpenOnTap<UILevelTreasure>(window, board);
    levelTreasure_progress = window.Find<Image>("LT_Progress");
    levelTreasure_time = window.Find<Text>("LT_Time");
    levelTreasure_progressCount = window.Find<Text>("LT_ProgressCount");
  }

  void Refresh() override {
    // Asked again at each refresh, since the event can close after the card was bound. The return
    // comes before the drop sound, so a hidden card stays silent.
    if (!IsWanted()) {
      AppExtensions::SetActive(treasureObj, false);
      return;
    }
    PlayDropSound();
    AppExtensions::SetActive(treasureObj, true);
    const int passed = LevelTreasureManager::instance->PassedCount();
    // At least 1, so that a setting of 0 cannot make the fill below divide by zero. With 3 levels
    // passed of 10 the bar gets 0.3 and the text reads "3/10".
    const int needed = std::max(
        1, LumenhallSettingData::Current().Record(levelTreasureSetting).m_levelTreasureLevelConfigs.needPassLevel);
    if (levelTreasure_progress) {
      levelTreasure_progress->SetFillAmount(static_cast<float>(passed) / static_cast<float>(needed));
    }
    if (levelTreasure_progressCount) {
      levelTreasure_progressCount->SetText(std::to_string(passed) + "/" + std::to_string(needed));
    }
  }

  // Only the clock is written here; the progress changes with Refresh alone.
  void Update() override { ShowCountdown(levelTreasure_time, LevelTreasureManager::TREASURE_TIME, false); }

 private:
  Ref<Node> treasureObj;
  Ref<Image> levelTreasure_progress;
  Ref<Text> levelTreasure_time;
  Ref<Text> levelTreasure_progressCount;
};

}  // namespace

// MakeStageCard is passed as a function, so no card is created by this description itself.
LiveEvent::LevelStartCard LevelTreasureStageCard() {
  return {
      .order = 10, .prefab = "LevelTreasurePrefab", .group = "HorUpRight", .make = MakeStageCard<LevelTreasureCard>};
}

}  // namespace lh
