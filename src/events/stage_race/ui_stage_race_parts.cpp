/*
 * Turns a racer's record into what a race row shows: name, portrait, frame, car and place. In the
 * name, portrait and frame lookups an id of 0 stands for the player, whose entries come from the
 * localization or the portrait manager instead of the record. Nothing is kept between calls.
 */
#include "events/stage_race/ui_stage_race_parts.h"

#include <string>

#include "cloud/portarit_manager.h"
#include "events/stage_race/stage_race_data.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lh::stage_race_parts {
namespace {

constexpr const char* kEllipsis = "...";
constexpr int kRanksWithAMedal = 3;

}  // namespace

std::string PlayerName() {
  return LocalizationManager::GetLocalizationStr("UIShowName");
}

std::string ShortName(const StageRaceUserData& racer, const Text& label) {
  const std::string name = racer.id == 0 ? PlayerName() : racer.name;
  const float room = label.GetBox()->LocalRect().width;
  const auto fits = [&](const std::string& text) { return label.Measure(text).x <= room; };
  if (fits(name)) {
    return name;
  }
  // The whole name is known not to fit, so the search starts one UTF-16 unit shorter and drops one
  // at a time: for "Starlight", eight units plus the dots are tried first, then seven. It stops at
  // one unit even if that is still too wide.
  int kept = Utf16Length(name) - 1;
  while (kept > 1 && !fits(Utf16Substring(name, 0, kept) + kEllipsis)) {
    --kept;
  }
  return Utf16Substring(name, 0, kept) + kEllipsis;
}

std::string PortraitSprite(const StageRaceUserData& racer) {
  if (racer.id == 0) {
    return PortaritManager::GetUserPortraitString();
  }
  return PortaritManager::GetPortraitString(racer.portrait_type, racer.portrait);
}

std::string FrameSprite(const StageRaceUserData& racer) {
  if (racer.id == 0) {
    return PortaritManager::GetUserPortraitFrameString();
  }
  return PortaritManager::GetPortraitFrameString(racer.portrait_frame);
}

std::string CarSprite(const StageRaceUserData& racer) {
  return racer.isUser ? "race_car2" : "race_car1";
}

// Rank 2 shows the sprite "rank2" and hides the number; rank 4, and also 0 or below, shows the
// number instead.
void ShowPlace(const Ref<Image>& medal, const Ref<Text>& number, int rank) {
  const bool medalled = rank >= 1 && rank <= kRanksWithAMedal;
  AppExtensions::SetActive(medal, medalled);
  AppExtensions::SetActive(number, !medalled);
  if (medalled) {
    AppExtensions::SetSprite(medal, "rank" + std::to_string(rank));
  } else if (number) {
    number->SetText(std::to_string(rank));
  }
}

Color Rgb(int red, int green, int blue) {
  constexpr float kFull = 255;
  return Color{static_cast<float>(red) / kFull, static_cast<float>(green) / kFull, static_cast<float>(blue) / kFull, 1};
}

}  // namespace lh::stage_race_parts
