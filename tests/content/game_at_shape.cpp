/*
 * Starts a whole game for a layout test and gathers the layout faults of a window. PlayAtShape
 * makes a run in a new data folder with a fixed seed and date, then hands it to the caller's
 * function. ClearanceFaultsOf works on the windows that exist while that function runs.
 */
#include "game_at_shape.h"

#include <utility>

#include "drive/commands.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/date_time.h"
#include "platform/device/launch_options.h"
#include "platform/scene/screen.h"
#include "support/screen_faults.h"
#include "support/temp_folder.h"

namespace lh {

const Language kLanguages[10] = {
    {"English", 0}, {"ChineseSimplified", 1},  {"Japanese", 2},   {"Russian", 3}, {"French", 4},
    {"German", 5},  {"ChineseTraditional", 6}, {"Portuguese", 7}, {"Spanish", 8}, {"Korean", 9}};

const IVec2 kShapes[3] = {{1280, 720}, {960, 720}, {2520, 1080}};

std::string NameOf(IVec2 shape) {
  return std::to_string(shape.x) + "x" + std::to_string(shape.y);
}

void PlayAtShape(IVec2 shape, std::optional<Language> language, std::string edition,
                 const std::function<void(drive::Run&)>& play) {
  // Declared before the run and so destroyed after it: the folder is still there while the run
  // ends.
  const TempFolder data;
  LaunchOptions options;
  options.data_dir = data.Path().string();
  options.edition = std::move(edition);
  options.Apply(LaunchOptions::DefaultData::Fresh);
  Screen::SetSize(shape);
  drive::Run run(drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()});
  if (language) {
    drive::Perform(run, "set FixedLocalization 1");
    drive::Perform(run, "set UserLanguage " + std::to_string(language->number));
  }
  play(run);
}

std::vector<std::string> ClearanceFaultsOf(const Ref<UIWindow>& window) {
  std::vector<std::string> faults = CrowdedWordsFaultsOf(*window->transform);
  const Ref<UIWindow> pop = UIWindowManager::Instance->CurrentPop();
  // Only the current pop-up is compared with the windows shown below it; for another window the
  // crowded words are the whole result.
  if (pop != window) {
    return faults;
  }
  for (const Ref<UIWindow>& window : UIWindowManager::Instance->GetUIWindows()) {
    const bool below =
        window != pop && window->State == UIWindowState::Show && window->transform && window->transform->IsActive();
    for (std::string& fault :
         below ? ShowThroughFaultsOf(*pop->transform, *window->transform) : std::vector<std::string>{}) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

}  // namespace lh
