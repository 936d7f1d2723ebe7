#include "events/stage_race/ui_stage_race_parts.h"

#include "cloud/portarit_manager.h"
#include "events/stage_race/stage_race_data.h"
#include "framework/localization/localization_manager.h"
#include "shell/time/string_helper.h"

namespace lh::stage_race_parts {

std::string PlayerName() {
  return LocalizationManager::GetLocalizationStr("UIShowName");
}

std::string ShortName(const StageRaceUserData& racer) {
  const std::string name = racer.id == 0 ? PlayerName() : racer.name;
  return StringHelper::GetSubString(name, kNameCut);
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

Color Rgb(int red, int green, int blue) {
  constexpr float kFull = 255;
  return Color{static_cast<float>(red) / kFull, static_cast<float>(green) / kFull, static_cast<float>(blue) / kFull, 1};
}

}  // namespace lh::stage_race_parts
