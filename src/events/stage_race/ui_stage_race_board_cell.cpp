#include "events/stage_race/ui_stage_race_board_cell.h"

#include <string_view>

#include "events/stage_race/stage_race_data.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

template <class T>
void Bind(const Ref<Node>& row, std::string_view name, Ref<T>& part) {
  const Ref<Node> found = row->Find(name);
  part = found ? found->Get<T>() : Ref<T>();
}

}  // namespace

void UIStageRaceBoardCell::OnWake() {
  const Ref<Node>& row = GetNode();
  Bind(row, "ImageBG", imageBG);
  Bind(row, "RankImage", rankImage);
  Bind(row, "RankText", rankText);
  Bind(row, "PortraitBG", portraitBG);
  Bind(row, "Portrait", portrait);
  Bind(row, "UserName", userName);
  Bind(row, "CarStageBG", carStageBG);
  Bind(row, "CarStage", carStage);
  Bind(row, "CarImage", carImage);
}

// TODO(events): the row's look, and its move from the place last shown to the place now.
void UIStageRaceBoardCell::SetUserData(std::shared_ptr<StageRaceData> /*race*/,
                                       std::shared_ptr<StageRaceUserData> racer, const Places& /*places*/) {
  userData = std::move(racer);
}

}  // namespace lh
