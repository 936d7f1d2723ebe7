#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class Image;
class Text;
class StageRaceData;
struct StageRaceUserData;

/// One racer's row on the race board of the level-start window: its medal or place, portrait, name, car and the
/// levels it has won in the race. A row whose place changed since the board was last shown starts at its old place
/// and moves to the new one. Its parts are the row template's children of the same names as its fields, in
/// upper camel case ("ImageBG", "RankImage", ...).
class UIStageRaceBoardCell final : public Component {
 public:
  static constexpr int kPlaces = 5;
  /// World positions of the board's places; entry k - 1 is the place of rank k.
  using Places = std::array<DVec3, kPlaces>;

  /// Shows `racer` of `race`, and puts the row on its place: the old one when its place changed since the board was
  /// last shown, from where it moves to the new one.
  void SetUserData(std::shared_ptr<StageRaceData> race, std::shared_ptr<StageRaceUserData> racer, const Places& places);
  /// Moves the row from where it stands to `target`, unless its place stayed the same.
  void PlayRank(int oldRank, int newRank, DVec3 target);

  Ref<Image> imageBG;
  Ref<Image> rankImage;
  Ref<Text> rankText;
  Ref<Image> portraitBG;
  Ref<Image> portrait;
  Ref<Text> userName;
  Ref<Image> carStageBG;
  Ref<Text> carStage;
  Ref<Image> carImage;
  /// The racer shown; it keeps its race alive while the row lives.
  std::shared_ptr<StageRaceUserData> userData;

 protected:
  void OnWake() override;

 private:
  void BindParts();
  void ShowRacer(const StageRaceUserData& racer, int startStage);
  void ShowRank(int rank);
  void PlaceAt(int rank, const Places& places);

  bool m_bound = false;
};

}  // namespace lh
