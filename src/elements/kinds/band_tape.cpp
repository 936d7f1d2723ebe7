// A band tape: a strip over a line of cells that every hit pulls in by one cell from its free end.

#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "resources/game_audio_manager.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

constexpr GameElements kKind = GameElements::BandTape;
constexpr int kLayerHp = 1;

}  // namespace

void BandTape::InitBlock() {
  kinds::WriteLayer(point, kKind, kLayerHp);
}

void BandTape::EatBlockStart() {
  // The view pulls the end back from where it stands now; the line itself shrinks when the hit ends.
  kinds::Animate(point, kKind, std::to_string(coverLength));
  const std::string sound = GameUitil::GetEatAudioStr(kKind, 1);
  if (!sound.empty()) {
    GameAudioManager::PlaySound(sound);
  }
}

void BandTape::EatBlockEnd() {
  const bool pulledIn = coverLength == 1;
  --coverLength;
  if (!pulledIn) {
    kinds::Redraw(point);
    return;
  }
  kinds::Collect(point, kKind, TBlockColor::None);
  PlayCollectEffect();
  DestroyBlock();
}

void BandTape::PlayCollectEffect() {
  kinds::PlayBoardEffect("Effect_BandTape1", point, "sound_bandtape_break");
}

void BandTape::DestroyBlock() {
  kinds::ClearLayer(point, kKind);
  kinds::Redraw(point);
}

std::shared_ptr<BandTape> ListBandTape::GetBlock(int x, int y) const {
  return AnchoredAt(Position(x, y));
}

void ListBandTape::EatBlockEnd(int x, int y) {
  const auto tape = GetOrginalBlock(x, y);
  if (!tape) {
    return;
  }
  tape->EatBlockEnd();
  if (tape->coverLength < 1) {
    std::erase(bandTypes, tape);
  }
}

}  // namespace lh
